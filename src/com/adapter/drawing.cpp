// Comments and shapes.
#include "host/drawing.h"
#include "com/adapter/automation_object.h"

namespace com {
namespace {

constexpr long kMsoTrue = -1;
constexpr long kMsoFalse = 0;
constexpr long kMsoFillSolid = 1;

long MsoBool(bool on) { return on ? kMsoTrue : kMsoFalse; }

class ComComment : public host::Comment, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    // Comment.Text is a method: without arguments it reads the text, with one it replaces it.
    std::string Text() override { return Call<std::string>(L"Text"); }
    void SetText(const std::string& text) override { Call(L"Text", text); }
    bool AutoSize() override { return Sub(L"Shape").Sub(L"TextFrame").Get<bool>(L"AutoSize"); }
    void SetAutoSize(bool on) override { Sub(L"Shape").Sub(L"TextFrame").Put(L"AutoSize", on); }
    bool Visible() override { return Get<bool>(L"Visible"); }
    void SetVisible(bool on) override { Put(L"Visible", on); }
    void Delete() override { Call(L"Delete"); }
};

// A colour of a fill or line: a scheme colour when one is set, else RGB.
void PutColor(AutomationObject color, long scheme, long rgb) {
    if (scheme >= 0)
        color.Put(L"SchemeColor", scheme);
    else
        color.Put(L"RGB", rgb);
}

class ComShape : public host::Shape, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    std::string Name() override { return Get<std::string>(L"Name"); }
    void SetName(const std::string& name) override { Put(L"Name", name); }
    long AutoShapeType() override { return Get<long>(L"AutoShapeType"); }
    double Left() override { return Get<double>(L"Left"); }
    void SetLeft(double v) override { Put(L"Left", v); }
    double Top() override { return Get<double>(L"Top"); }
    void SetTop(double v) override { Put(L"Top", v); }
    double Width() override { return Get<double>(L"Width"); }
    void SetWidth(double v) override { Put(L"Width", v); }
    double Height() override { return Get<double>(L"Height"); }
    void SetHeight(double v) override { Put(L"Height", v); }

    host::ShapeFill Fill() override {
        AutomationObject fill = Sub(L"Fill");
        host::ShapeFill f;
        f.visible = fill.Get<long>(L"Visible") != kMsoFalse;
        f.solid = fill.Get<long>(L"Type") == kMsoFillSolid;
        f.fore_color_rgb = fill.Sub(L"ForeColor").Get<long>(L"RGB");
        f.transparency = fill.Get<double>(L"Transparency");
        return f;
    }
    void SetFill(const host::ShapeFill& f) override {
        AutomationObject fill = Sub(L"Fill");
        fill.Put(L"Visible", MsoBool(f.visible));
        if (f.solid) fill.Call(L"Solid");
        PutColor(fill.Sub(L"ForeColor"), f.fore_color_scheme, f.fore_color_rgb);
        fill.Put(L"Transparency", f.transparency);
    }
    host::ShapeLine Line() override {
        AutomationObject line = Sub(L"Line");
        host::ShapeLine l;
        l.visible = line.Get<long>(L"Visible") != kMsoFalse;
        l.weight = line.Get<double>(L"Weight");
        l.dash_style = line.Get<long>(L"DashStyle");
        l.style = line.Get<long>(L"Style");
        l.fore_color_rgb = line.Sub(L"ForeColor").Get<long>(L"RGB");
        l.back_color_rgb = line.Sub(L"BackColor").Get<long>(L"RGB");
        l.transparency = line.Get<double>(L"Transparency");
        return l;
    }
    void SetLine(const host::ShapeLine& l) override {
        AutomationObject line = Sub(L"Line");
        line.Put(L"Visible", MsoBool(l.visible));
        line.Put(L"Weight", l.weight);
        line.Put(L"DashStyle", l.dash_style);
        line.Put(L"Style", l.style);
        PutColor(line.Sub(L"ForeColor"), l.fore_color_scheme, l.fore_color_rgb);
        line.Sub(L"BackColor").Put(L"RGB", l.back_color_rgb);
        line.Put(L"Transparency", l.transparency);
    }
    bool ShadowVisible() override { return Sub(L"Shadow").Get<long>(L"Visible") != kMsoFalse; }
    void SetShadowVisible(bool on) override { Sub(L"Shadow").Put(L"Visible", MsoBool(on)); }
    long Placement() override { return Get<long>(L"Placement"); }
    void SetPlacement(long placement) override { Put(L"Placement", placement); }
    bool PrintObject() override { return Get<bool>(L"PrintObject"); }
    void SetPrintObject(bool on) override { Put(L"PrintObject", on); }
    void Select() override { Call(L"Select"); }
    void Delete() override { Call(L"Delete"); }
};

class ComShapes : public host::Shapes, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::Shape> Item(long index) override { return Object<host::Shape>(L"Item", index); }
    host::Ref<host::Shape> Item(const std::string& name) override { return Object<host::Shape>(L"Item", name); }
    host::Ref<host::Shape> AddShape(long type, double left, double top, double width, double height) override {
        return Object<host::Shape>(L"AddShape", type, left, top, width, height);
    }
};

}  // namespace

QUORLEX_DEFINE_WRAP(Comment, ComComment)
QUORLEX_DEFINE_WRAP(Shape, ComShape)
QUORLEX_DEFINE_WRAP(Shapes, ComShapes)

}  // namespace com
