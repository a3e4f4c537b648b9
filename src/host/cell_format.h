// Cell formatting objects: interior, font, characters of a text, borders.
#pragma once

#include <string>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

class Interior {
public:
    virtual ~Interior() = default;
    // The palette index (1..56), xlColorIndexNone or xlColorIndexAutomatic. Over cells that differ: Null (empty).
    virtual host::Value ColorIndex() HOST_UNSUPPORTED("Interior.ColorIndex");
    virtual void SetColorIndex(long index) HOST_UNSUPPORTED("Interior.ColorIndex");
    virtual host::Value Pattern() HOST_UNSUPPORTED("Interior.Pattern");
    virtual void SetPattern(long pattern) HOST_UNSUPPORTED("Interior.Pattern");
    virtual host::Value PatternColorIndex() HOST_UNSUPPORTED("Interior.PatternColorIndex");
    virtual void SetPatternColorIndex(long index) HOST_UNSUPPORTED("Interior.PatternColorIndex");
    // RGB as the host packs it: red + green * 256 + blue * 65536.
    virtual host::Value Color() HOST_UNSUPPORTED("Interior.Color");
    virtual void SetColor(long rgb) HOST_UNSUPPORTED("Interior.Color");
};

class Font {
public:
    virtual ~Font() = default;
    virtual host::Value Name() HOST_UNSUPPORTED("Font.Name");
    virtual void SetName(const std::string& name) HOST_UNSUPPORTED("Font.Name");
    virtual host::Value FontStyle() HOST_UNSUPPORTED("Font.FontStyle");
    virtual void SetFontStyle(const std::string& style) HOST_UNSUPPORTED("Font.FontStyle");
    virtual host::Value Size() HOST_UNSUPPORTED("Font.Size");
    virtual void SetSize(double points) HOST_UNSUPPORTED("Font.Size");
    virtual host::Value Bold() HOST_UNSUPPORTED("Font.Bold");
    virtual void SetBold(bool on) HOST_UNSUPPORTED("Font.Bold");
    virtual host::Value Italic() HOST_UNSUPPORTED("Font.Italic");
    virtual void SetItalic(bool on) HOST_UNSUPPORTED("Font.Italic");
    virtual host::Value Underline() HOST_UNSUPPORTED("Font.Underline");
    virtual void SetUnderline(long style) HOST_UNSUPPORTED("Font.Underline");
    virtual host::Value Strikethrough() HOST_UNSUPPORTED("Font.Strikethrough");
    virtual void SetStrikethrough(bool on) HOST_UNSUPPORTED("Font.Strikethrough");
    virtual host::Value ColorIndex() HOST_UNSUPPORTED("Font.ColorIndex");
    virtual void SetColorIndex(long index) HOST_UNSUPPORTED("Font.ColorIndex");
    virtual host::Value Color() HOST_UNSUPPORTED("Font.Color");
    virtual void SetColor(long rgb) HOST_UNSUPPORTED("Font.Color");
};

// Part of a cell's text, counted in the host's characters (UTF-16 units), 1-based.
class Characters {
public:
    virtual ~Characters() = default;
    virtual std::string Text() HOST_UNSUPPORTED("Characters.Text");
    virtual Ref<host::Font> Font() HOST_UNSUPPORTED("Characters.Font");
};

class Border {
public:
    virtual ~Border() = default;
    virtual host::Value LineStyle() HOST_UNSUPPORTED("Border.LineStyle");
    virtual void SetLineStyle(long style) HOST_UNSUPPORTED("Border.LineStyle");
    virtual host::Value Weight() HOST_UNSUPPORTED("Border.Weight");
    virtual void SetWeight(long weight) HOST_UNSUPPORTED("Border.Weight");
    virtual host::Value ColorIndex() HOST_UNSUPPORTED("Border.ColorIndex");
    virtual void SetColorIndex(long index) HOST_UNSUPPORTED("Border.ColorIndex");
};

// Borders of a range: Item(xlEdgeLeft ... xlInsideHorizontal); setting on the collection sets all edges.
class Borders {
public:
    virtual ~Borders() = default;
    virtual Ref<host::Border> Item(long index) HOST_UNSUPPORTED("Borders.Item");
    // Over the four edges of every cell (Borders.Value is LineStyle): Null when they differ.
    virtual host::Value LineStyle() HOST_UNSUPPORTED("Borders.LineStyle");
    virtual void SetLineStyle(long style) HOST_UNSUPPORTED("Borders.LineStyle");
    virtual host::Value Weight() HOST_UNSUPPORTED("Borders.Weight");
    virtual void SetWeight(long weight) HOST_UNSUPPORTED("Borders.Weight");
    virtual host::Value ColorIndex() HOST_UNSUPPORTED("Borders.ColorIndex");
    virtual void SetColorIndex(long index) HOST_UNSUPPORTED("Borders.ColorIndex");
};

}  // namespace host
