#include "sim/book/cell_format_objects.h"

#include <algorithm>

#include "host/constants.h"
#include "host/error.h"
#include "host/text.h"
#include "sim/book/book_data.h"
#include "sim/book/book_operations.h"
#include "sim/book/cell_rich_text.h"
#include "sim/book/palette.h"
#include "sim/book/style_edit.h"

namespace sim {

namespace {

host::Error CannotSet(const std::string& what) { return host::MethodFailed("Unable to set the " + what); }

// A colour given as a palette index: 1..56, automatic, or none where `none_allowed`.
ColorSpec IndexedColor(long index, bool none_allowed, const std::string& what) {
    if (IsPaletteIndex(index)) return ColorSpec::Indexed(static_cast<int32_t>(index));
    if (index == host::xlColorIndexAutomatic) return ColorSpec::Automatic();
    if (index == host::xlColorIndexNone && none_allowed) return ColorSpec::None();
    throw CannotSet(what);
}

// A colour given as RGB; hosts before version 12 keep its nearest palette entry instead.
ColorSpec RgbColor(long rgb, bool palette_only, const std::string& what) {
    if (rgb < 0 || rgb > 0xFFFFFF) throw CannotSet(what);
    auto value = static_cast<int32_t>(rgb);
    return palette_only ? ColorSpec::Indexed(NearestPaletteIndex(value)) : ColorSpec::Rgb(value);
}

bool PaletteOnly(const Services& services) { return services.settings.MajorVersion() < 12; }

const FontRecord& CellFont(const SheetData& sheet, CellPos cell) {
    return sheet.book->styles.Get(sheet.EffectiveStyle(cell.row, cell.column)).font;
}

bool Inside(const std::vector<Area>& areas, CellPos p) {
    return std::any_of(areas.begin(), areas.end(), [&](const Area& a) { return a.Contains(p.row, p.column); });
}

class RangeFonts : public FontTarget {
public:
    RangeFonts(ServicesRef services, std::shared_ptr<SheetData> sheet, std::vector<Area> areas)
        : services_(std::move(services)), sheet_(std::move(sheet)), areas_(std::move(areas)) {}

    host::Value Read(const std::function<host::Value(const FontRecord&)>& read) override {
        SheetData& sheet = Sheet();
        host::Value v =
            ReadStyleProperty(*services_, sheet, areas_, [&](const StyleRecord& r) { return read(r.font); });
        if (v.IsEmpty()) return v;
        // A cell whose characters carry other fonts makes the property Null, as the host shows it.
        for (const auto& [pos, rich] : sheet.rich_text) {
            if (!Inside(areas_, pos) || !LiveRichText(sheet, pos)) continue;
            for (const FontRun& run : rich.runs)
                if (read(run.font) != v) return {};
        }
        return v;
    }

    void Change(const std::function<void(FontRecord&)>& change, const std::string& what) override {
        SheetData& sheet = Sheet();
        ChangeStyle(
            *services_, sheet, areas_, [&](StyleRecord& r) { change(r.font); }, what);
        for (auto& [pos, rich] : sheet.rich_text)
            if (Inside(areas_, pos) && LiveRichText(sheet, pos))
                ChangeRunFonts(rich, 0, static_cast<int32_t>(host::text::Length(rich.text)), change);
    }

    bool PaletteOnly() override { return sim::PaletteOnly(*services_); }

private:
    SheetData& Sheet() const {
        CheckAlive(*sheet_);
        return *sheet_;
    }

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    std::vector<Area> areas_;
};

class CharactersFonts : public FontTarget {
public:
    CharactersFonts(ServicesRef services, std::shared_ptr<SheetData> sheet, CellPos cell, long start, long length)
        : services_(std::move(services)), sheet_(std::move(sheet)), cell_(cell), start_(start), length_(length) {}

    host::Value Read(const std::function<host::Value(const FontRecord&)>& read) override {
        SheetData& sheet = Sheet();
        const RichText* rich = LiveRichText(sheet, cell_);
        if (!rich) return read(CellFont(sheet, cell_));
        auto [start, length] = Span(rich->text);
        std::vector<FontRecord> fonts = RunFontsIn(*rich, start, length);
        if (fonts.empty()) return read(CellFont(sheet, cell_));
        host::Value v = read(fonts.front());
        for (const FontRecord& f : fonts)
            if (read(f) != v) return {};
        return v;
    }

    void Change(const std::function<void(FontRecord&)>& change, const std::string& what) override {
        SheetData& sheet = Sheet();
        auto text = CharactersText(sheet, cell_);
        if (!text) {
            // Numbers, logicals and formulas have no characters of their own: the whole cell changes.
            ChangeStyle(
                *services_, sheet, {Area::Cell(cell_.row, cell_.column)}, [&](StyleRecord& r) { change(r.font); },
                what);
            return;
        }
        CheckFormattable(sheet, what);
        const RichText* live = LiveRichText(sheet, cell_);
        RichText rich = live ? *live : PlainRichText(*text, CellFont(sheet, cell_));
        auto [start, length] = Span(*text);
        ChangeRunFonts(rich, start, length, change);
        sheet.rich_text[cell_] = std::move(rich);
        sheet.book->MarkChanged();
    }

    bool PaletteOnly() override { return sim::PaletteOnly(*services_); }

private:
    SheetData& Sheet() const {
        CheckAlive(*sheet_);
        return *sheet_;
    }
    // 0-based start and length inside the text.
    std::pair<int32_t, int32_t> Span(const std::string& text) const {
        auto n = static_cast<int32_t>(host::text::Length(text));
        auto start = static_cast<int32_t>(std::clamp<long>(start_ - 1, 0, n));
        auto length = static_cast<int32_t>(length_ < 0 ? n - start : std::min<long>(length_, n - start));
        return {start, std::max(length, 0)};
    }

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    CellPos cell_;
    long start_;
    long length_;
};

std::string StyleName(bool bold, bool italic) {
    if (bold && italic) return "太字 斜体";
    if (bold) return "太字";
    if (italic) return "斜体";
    return "標準";
}

}  // namespace

std::unique_ptr<FontTarget> RangeFontTarget(ServicesRef services, std::shared_ptr<SheetData> sheet,
                                            std::vector<Area> areas) {
    return std::make_unique<RangeFonts>(std::move(services), std::move(sheet), std::move(areas));
}

std::unique_ptr<FontTarget> CharactersFontTarget(ServicesRef services, std::shared_ptr<SheetData> sheet, CellPos cell,
                                                 long start, long length) {
    return std::make_unique<CharactersFonts>(std::move(services), std::move(sheet), cell, start, length);
}

// Font

host::Value SimFont::Name() {
    return target_->Read([](const FontRecord& f) { return host::Value(f.name); });
}

void SimFont::SetName(const std::string& name) {
    if (name.empty()) throw CannotSet("Name property of the Font class");
    target_->Change([&](FontRecord& f) { f.name = name; }, "Name property of the Font class");
}

host::Value SimFont::FontStyle() {
    return target_->Read([](const FontRecord& f) { return host::Value(StyleName(f.bold, f.italic)); });
}

void SimFont::SetFontStyle(const std::string& style) {
    // The Japanese names the host shows, and the English ones it also takes.
    struct Known {
        const char* name;
        bool bold, italic;
    };
    static const Known known[] = {{"標準", false, false},    {"Regular", false, false},  {"太字", true, false},
                                  {"Bold", true, false},     {"斜体", false, true},      {"Italic", false, true},
                                  {"太字 斜体", true, true}, {"Bold Italic", true, true}};
    for (const Known& k : known)
        if (host::text::EqualsIgnoreCase(style, k.name)) {
            target_->Change(
                [&](FontRecord& f) {
                    f.bold = k.bold;
                    f.italic = k.italic;
                },
                "FontStyle property of the Font class");
            return;
        }
    throw CannotSet("FontStyle property of the Font class");
}

host::Value SimFont::Size() {
    return target_->Read([](const FontRecord& f) { return host::Value(f.size); });
}

void SimFont::SetSize(double points) {
    if (points < 1 || points > 409) throw CannotSet("Size property of the Font class");
    target_->Change([&](FontRecord& f) { f.size = points; }, "Size property of the Font class");
}

host::Value SimFont::Bold() {
    return target_->Read([](const FontRecord& f) { return host::Value(f.bold); });
}

void SimFont::SetBold(bool on) {
    target_->Change([&](FontRecord& f) { f.bold = on; }, "Bold property of the Font class");
}

host::Value SimFont::Italic() {
    return target_->Read([](const FontRecord& f) { return host::Value(f.italic); });
}

void SimFont::SetItalic(bool on) {
    target_->Change([&](FontRecord& f) { f.italic = on; }, "Italic property of the Font class");
}

host::Value SimFont::Underline() {
    return target_->Read([](const FontRecord& f) { return host::Value(static_cast<long>(f.underline)); });
}

void SimFont::SetUnderline(long style) {
    switch (style) {
    case host::xlUnderlineStyleNone:
    case host::xlUnderlineStyleSingle:
    case host::xlUnderlineStyleDouble:
    case host::xlUnderlineStyleSingleAccounting:
    case host::xlUnderlineStyleDoubleAccounting:
        break;
    default:
        throw CannotSet("Underline property of the Font class");
    }
    target_->Change([&](FontRecord& f) { f.underline = static_cast<int32_t>(style); },
                    "Underline property of the Font class");
}

host::Value SimFont::Strikethrough() {
    return target_->Read([](const FontRecord& f) { return host::Value(f.strikethrough); });
}

void SimFont::SetStrikethrough(bool on) {
    target_->Change([&](FontRecord& f) { f.strikethrough = on; }, "Strikethrough property of the Font class");
}

host::Value SimFont::ColorIndex() {
    return target_->Read([](const FontRecord& f) { return host::Value(ColorIndexOf(f.color)); });
}

void SimFont::SetColorIndex(long index) {
    const std::string what = "ColorIndex property of the Font class";
    ColorSpec color = index == host::xlColorIndexNone ? ColorSpec::Automatic() : IndexedColor(index, false, what);
    target_->Change([&](FontRecord& f) { f.color = color; }, what);
}

host::Value SimFont::Color() {
    return target_->Read([](const FontRecord& f) { return host::Value(RgbOf(f.color, 0)); });
}

void SimFont::SetColor(long rgb) {
    const std::string what = "Color property of the Font class";
    ColorSpec color = RgbColor(rgb, target_->PaletteOnly(), what);
    target_->Change([&](FontRecord& f) { f.color = color; }, what);
}

// Cells

SheetData& CellsHandle::Sheet() const {
    CheckAlive(*sheet_);
    return *sheet_;
}

host::Value CellsHandle::Read(const std::vector<Area>& areas,
                              const std::function<host::Value(const StyleRecord&)>& read) const {
    return ReadStyleProperty(*services_, Sheet(), areas, read);
}

void CellsHandle::Change(const std::vector<Area>& areas, const std::function<void(StyleRecord&)>& change,
                         const std::string& what) const {
    ChangeStyle(*services_, Sheet(), areas, change, what);
}

// Interior: no fill is the pattern xlNone; giving a colour to a cell without fill makes the fill solid.

host::Value SimInterior::ColorIndex() {
    return Read(areas_, [](const StyleRecord& r) {
        if (r.fill.pattern == host::xlNone) return host::Value(static_cast<long>(host::xlColorIndexNone));
        return host::Value(ColorIndexOf(r.fill.color));
    });
}

void SimInterior::SetColorIndex(long index) {
    const std::string what = "ColorIndex property of the Interior class";
    ColorSpec color = IndexedColor(index, true, what);
    Change(
        areas_,
        [&](StyleRecord& r) {
            if (color.kind == ColorSpec::Kind::None) {
                r.fill = FillRecord{};
                return;
            }
            r.fill.color = color;
            if (r.fill.pattern == host::xlNone) r.fill.pattern = host::xlSolid;
        },
        what);
}

host::Value SimInterior::Pattern() {
    return Read(areas_, [](const StyleRecord& r) { return host::Value(static_cast<long>(r.fill.pattern)); });
}

void SimInterior::SetPattern(long pattern) {
    const std::string what = "Pattern property of the Interior class";
    if (pattern == host::xlPatternAutomatic) pattern = host::xlSolid;
    if (pattern != host::xlNone && pattern != host::xlSolid && !(pattern >= 2 && pattern <= 18) &&
        !(pattern >= -4126 && pattern <= -4121) && pattern != -4162 && pattern != -4166 && pattern != -4128)
        throw CannotSet(what);
    Change(
        areas_,
        [&](StyleRecord& r) {
            if (pattern == host::xlNone) {
                r.fill = FillRecord{};
                return;
            }
            r.fill.pattern = static_cast<int32_t>(pattern);
            if (r.fill.color.kind == ColorSpec::Kind::None) r.fill.color = ColorSpec::Automatic();
        },
        what);
}

host::Value SimInterior::PatternColorIndex() {
    return Read(areas_, [](const StyleRecord& r) { return host::Value(ColorIndexOf(r.fill.pattern_color)); });
}

void SimInterior::SetPatternColorIndex(long index) {
    const std::string what = "PatternColorIndex property of the Interior class";
    ColorSpec color = index == host::xlColorIndexNone ? ColorSpec::Automatic() : IndexedColor(index, false, what);
    Change(
        areas_, [&](StyleRecord& r) { r.fill.pattern_color = color; }, what);
}

host::Value SimInterior::Color() {
    return Read(areas_, [](const StyleRecord& r) {
        if (r.fill.pattern == host::xlNone) return host::Value(0xFFFFFFL);
        return host::Value(RgbOf(r.fill.color, 0xFFFFFF));
    });
}

void SimInterior::SetColor(long rgb) {
    const std::string what = "Color property of the Interior class";
    ColorSpec color = RgbColor(rgb, PaletteOnly(*services_), what);
    Change(
        areas_,
        [&](StyleRecord& r) {
            r.fill.color = color;
            if (r.fill.pattern == host::xlNone) r.fill.pattern = host::xlSolid;
        },
        what);
}

// Borders

namespace {

using LineMember = BorderLine BordersRecord::*;

struct EdgePart {
    Area area;
    LineMember line;
};

// The cells and the edge of each that make up one item of a range's borders. An inside line is kept on
// both cells that meet at it.
std::vector<EdgePart> EdgeParts(const std::vector<Area>& areas, long index) {
    std::vector<EdgePart> parts;
    for (const Area& a : areas) {
        switch (index) {
        case host::xlEdgeLeft:
            parts.push_back({{a.top, a.left, a.bottom, a.left}, &BordersRecord::left});
            break;
        case host::xlEdgeRight:
            parts.push_back({{a.top, a.right, a.bottom, a.right}, &BordersRecord::right});
            break;
        case host::xlEdgeTop:
            parts.push_back({{a.top, a.left, a.top, a.right}, &BordersRecord::top});
            break;
        case host::xlEdgeBottom:
            parts.push_back({{a.bottom, a.left, a.bottom, a.right}, &BordersRecord::bottom});
            break;
        case host::xlInsideVertical:
            if (a.Columns() > 1) {
                parts.push_back({{a.top, a.left, a.bottom, a.right - 1}, &BordersRecord::right});
                parts.push_back({{a.top, a.left + 1, a.bottom, a.right}, &BordersRecord::left});
            }
            break;
        case host::xlInsideHorizontal:
            if (a.Rows() > 1) {
                parts.push_back({{a.top, a.left, a.bottom - 1, a.right}, &BordersRecord::bottom});
                parts.push_back({{a.top + 1, a.left, a.bottom, a.right}, &BordersRecord::top});
            }
            break;
        case host::xlDiagonalDown:
            parts.push_back({a, &BordersRecord::diagonal_down});
            break;
        case host::xlDiagonalUp:
            parts.push_back({a, &BordersRecord::diagonal_up});
            break;
        default:
            throw host::MethodFailed("Unable to get the Item property of the Borders class");
        }
    }
    return parts;
}

host::Value LineStyleOf(const BorderLine& l) { return static_cast<long>(l.line_style); }
host::Value WeightOf(const BorderLine& l) { return static_cast<long>(l.weight); }
host::Value LineColorIndexOf(const BorderLine& l) {
    if (l.line_style == host::xlLineStyleNone) return static_cast<long>(host::xlColorIndexNone);
    return ColorIndexOf(l.color);
}

void CheckLineStyle(long style, const std::string& what) {
    switch (style) {
    case host::xlLineStyleNone:
    case host::xlContinuous:
    case host::xlDash:
    case host::xlDot:
    case host::xlDouble:
    case 4:   // xlDashDot
    case 5:   // xlDashDotDot
    case 13:  // xlSlantDashDot
        return;
    default:
        throw CannotSet(what);
    }
}

void CheckWeight(long weight, const std::string& what) {
    if (weight != host::xlHairline && weight != host::xlThin && weight != host::xlMedium && weight != host::xlThick)
        throw CannotSet(what);
}

void SetStyle(BorderLine& l, long style) {
    if (style == host::xlLineStyleNone) {
        l = BorderLine{};
        return;
    }
    l.line_style = static_cast<int32_t>(style);
}

// A weight or colour given to a missing line draws it as a continuous line.
void Draw(BorderLine& l) {
    if (l.line_style == host::xlLineStyleNone) l.line_style = host::xlContinuous;
}

}  // namespace

host::Value SimBorder::ReadLine(const std::function<host::Value(const BorderLine&)>& read) const {
    std::vector<EdgePart> parts = EdgeParts(areas_, index_);
    if (parts.empty()) return read(BorderLine{});
    std::optional<host::Value> result;
    for (const EdgePart& p : parts) {
        host::Value v = Read({p.area}, [&](const StyleRecord& r) { return read(r.borders.*(p.line)); });
        if (v.IsEmpty() || (result && *result != v)) return {};
        result = v;
    }
    return *result;
}

void SimBorder::ChangeLine(const std::function<void(BorderLine&)>& change, const std::string& what) const {
    for (const EdgePart& p : EdgeParts(areas_, index_))
        Change(
            {p.area}, [&](StyleRecord& r) { change(r.borders.*(p.line)); }, what);
}

host::Value SimBorder::LineStyle() { return ReadLine(LineStyleOf); }

void SimBorder::SetLineStyle(long style) {
    const std::string what = "LineStyle property of the Border class";
    CheckLineStyle(style, what);
    ChangeLine([&](BorderLine& l) { SetStyle(l, style); }, what);
}

host::Value SimBorder::Weight() { return ReadLine(WeightOf); }

void SimBorder::SetWeight(long weight) {
    const std::string what = "Weight property of the Border class";
    CheckWeight(weight, what);
    ChangeLine(
        [&](BorderLine& l) {
            Draw(l);
            l.weight = static_cast<int32_t>(weight);
        },
        what);
}

host::Value SimBorder::ColorIndex() { return ReadLine(LineColorIndexOf); }

void SimBorder::SetColorIndex(long index) {
    const std::string what = "ColorIndex property of the Border class";
    ColorSpec color = index == host::xlColorIndexNone ? ColorSpec::Automatic() : IndexedColor(index, false, what);
    ChangeLine(
        [&](BorderLine& l) {
            Draw(l);
            l.color = color;
        },
        what);
}

host::Ref<host::Border> SimBorders::Item(long index) {
    Sheet();
    EdgeParts(areas_, index);  // refuses an unknown index
    return std::make_shared<SimBorder>(services_, sheet_, areas_, index);
}

// The collection covers the four edges of every cell: the outline and the inside lines, not the diagonals.
host::Value SimBorders::ReadEdges(const std::function<host::Value(const BorderLine&)>& read) const {
    return Read(areas_, [&](const StyleRecord& r) {
        host::Value v = read(r.borders.left);
        for (const BorderLine* l : {&r.borders.top, &r.borders.bottom, &r.borders.right})
            if (read(*l) != v) return host::Value();
        return v;
    });
}

void SimBorders::ChangeEdges(const std::function<void(BorderLine&)>& change, const std::string& what) const {
    Change(
        areas_,
        [&](StyleRecord& r) {
            for (BorderLine* l : {&r.borders.left, &r.borders.top, &r.borders.bottom, &r.borders.right}) change(*l);
        },
        what);
}

host::Value SimBorders::LineStyle() { return ReadEdges(LineStyleOf); }

void SimBorders::SetLineStyle(long style) {
    const std::string what = "LineStyle property of the Borders class";
    CheckLineStyle(style, what);
    ChangeEdges([&](BorderLine& l) { SetStyle(l, style); }, what);
}

host::Value SimBorders::Weight() { return ReadEdges(WeightOf); }

void SimBorders::SetWeight(long weight) {
    const std::string what = "Weight property of the Borders class";
    CheckWeight(weight, what);
    ChangeEdges(
        [&](BorderLine& l) {
            Draw(l);
            l.weight = static_cast<int32_t>(weight);
        },
        what);
}

host::Value SimBorders::ColorIndex() { return ReadEdges(LineColorIndexOf); }

void SimBorders::SetColorIndex(long index) {
    const std::string what = "ColorIndex property of the Borders class";
    ColorSpec color = index == host::xlColorIndexNone ? ColorSpec::Automatic() : IndexedColor(index, false, what);
    ChangeEdges(
        [&](BorderLine& l) {
            Draw(l);
            l.color = color;
        },
        what);
}

// Characters

std::string SimCharacters::Text() {
    CheckAlive(*sheet_);
    auto text = CharactersText(*sheet_, cell_);
    std::string whole = text ? *text : "";
    if (!text) {
        const Cell* c = sheet_->cells.Find(cell_.row, cell_.column);
        if (c && !c->HasFormula()) whole = c->value.ToDisplayText();
    }
    return host::text::Mid(whole, std::max(start_, 1L), length_);
}

host::Ref<host::Font> SimCharacters::Font() {
    CheckAlive(*sheet_);
    return std::make_shared<SimFont>(CharactersFontTarget(services_, sheet_, cell_, start_, length_));
}

}  // namespace sim
