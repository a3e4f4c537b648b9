// Interior, font, characters and borders of ranges (and of conditional formats).
#include "host/cell_format.h"
#include "com/adapter/automation_object.h"

namespace com {
namespace {

class ComInterior : public host::Interior, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    host::Value ColorIndex() override { return Get<host::Value>(L"ColorIndex"); }
    void SetColorIndex(long index) override { Put(L"ColorIndex", index); }
    host::Value Pattern() override { return Get<host::Value>(L"Pattern"); }
    void SetPattern(long pattern) override { Put(L"Pattern", pattern); }
    host::Value PatternColorIndex() override { return Get<host::Value>(L"PatternColorIndex"); }
    void SetPatternColorIndex(long index) override { Put(L"PatternColorIndex", index); }
    host::Value Color() override { return Get<host::Value>(L"Color"); }
    void SetColor(long rgb) override { Put(L"Color", rgb); }
};

class ComFont : public host::Font, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    host::Value Name() override { return Get<host::Value>(L"Name"); }
    void SetName(const std::string& name) override { Put(L"Name", name); }
    host::Value FontStyle() override { return Get<host::Value>(L"FontStyle"); }
    void SetFontStyle(const std::string& style) override { Put(L"FontStyle", style); }
    host::Value Size() override { return Get<host::Value>(L"Size"); }
    void SetSize(double points) override { Put(L"Size", points); }
    host::Value Bold() override { return Get<host::Value>(L"Bold"); }
    void SetBold(bool on) override { Put(L"Bold", on); }
    host::Value Italic() override { return Get<host::Value>(L"Italic"); }
    void SetItalic(bool on) override { Put(L"Italic", on); }
    host::Value Underline() override { return Get<host::Value>(L"Underline"); }
    void SetUnderline(long style) override { Put(L"Underline", style); }
    host::Value Strikethrough() override { return Get<host::Value>(L"Strikethrough"); }
    void SetStrikethrough(bool on) override { Put(L"Strikethrough", on); }
    host::Value ColorIndex() override { return Get<host::Value>(L"ColorIndex"); }
    void SetColorIndex(long index) override { Put(L"ColorIndex", index); }
    host::Value Color() override { return Get<host::Value>(L"Color"); }
    void SetColor(long rgb) override { Put(L"Color", rgb); }
};

class ComCharacters : public host::Characters, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    std::string Text() override { return Get<std::string>(L"Text"); }
    host::Ref<host::Font> Font() override { return Object<host::Font>(L"Font"); }
};

class ComBorder : public host::Border, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    host::Value LineStyle() override { return Get<host::Value>(L"LineStyle"); }
    void SetLineStyle(long style) override { Put(L"LineStyle", style); }
    host::Value Weight() override { return Get<host::Value>(L"Weight"); }
    void SetWeight(long weight) override { Put(L"Weight", weight); }
    host::Value ColorIndex() override { return Get<host::Value>(L"ColorIndex"); }
    void SetColorIndex(long index) override { Put(L"ColorIndex", index); }
};

class ComBorders : public host::Borders, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    host::Ref<host::Border> Item(long index) override { return Object<host::Border>(L"Item", index); }
    host::Value LineStyle() override { return Get<host::Value>(L"LineStyle"); }
    void SetLineStyle(long style) override { Put(L"LineStyle", style); }
    host::Value Weight() override { return Get<host::Value>(L"Weight"); }
    void SetWeight(long weight) override { Put(L"Weight", weight); }
    host::Value ColorIndex() override { return Get<host::Value>(L"ColorIndex"); }
    void SetColorIndex(long index) override { Put(L"ColorIndex", index); }
};

}  // namespace

QUORLEX_DEFINE_WRAP(Interior, ComInterior)
QUORLEX_DEFINE_WRAP(Font, ComFont)
QUORLEX_DEFINE_WRAP(Characters, ComCharacters)
QUORLEX_DEFINE_WRAP(Border, ComBorder)
QUORLEX_DEFINE_WRAP(Borders, ComBorders)

}  // namespace com
