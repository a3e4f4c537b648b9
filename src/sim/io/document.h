// What a workbook file holds, as the embedded host keeps it: a neutral model between the file format and the
// workbook store. Reading fills it from a file; writing turns it into a file. Parts of a file that the host does
// not model are kept as they were (PassThrough) and written back where they belong.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/value.h"
#include "sim/io/cell_ref.h"

namespace sim::io {

// A colour as the file gives it. Palette indexes are the file's (0..63, 64 system foreground, 65 system
// background); the host's ColorIndex n (1..56) is file index n + 7 (see palette.h).
struct Color {
    enum class Kind : std::uint8_t { Auto, Indexed, Rgb, Theme };
    Kind kind = Kind::Auto;
    std::uint32_t argb = 0;  // Kind::Rgb: 0xAARRGGBB
    int index = 0;           // Kind::Indexed: palette index; Kind::Theme: theme colour index
    double tint = 0;         // -1..1, lightens or darkens Indexed, Rgb and Theme colours

    static Color Indexed(int i) { return {Kind::Indexed, 0, i, 0}; }
    static Color Rgb(std::uint32_t argb) { return {Kind::Rgb, argb, 0, 0}; }
    static Color Theme(int i, double tint = 0) { return {Kind::Theme, 0, i, tint}; }
    bool operator==(const Color&) const = default;
};

struct Font {
    std::string name = "Calibri";
    double size = 11;
    bool bold = false;
    bool italic = false;
    std::string underline;  // "", "single", "double", "singleAccounting", "doubleAccounting"
    bool strike = false;
    std::string vert_align;  // "", "superscript", "subscript"
    std::optional<Color> color;
    int family = 0;      // 0 when not given
    int charset = -1;    // -1 when not given
    std::string scheme;  // "", "major", "minor"
    bool outline = false;
    bool shadow = false;
    // A font that names no typeface: run and differential fonts set only what they list.
    static Font Unnamed() {
        Font f;
        f.name.clear();
        return f;
    }
    bool operator==(const Font&) const = default;
};

// Pattern fills: "none", "solid", "gray125", "mediumGray", "darkGray", "lightGray", "darkHorizontal", ...
// The pattern's colour is fg; the cell's background under the pattern is bg. A solid fill shows fg.
struct Fill {
    std::string pattern = "none";
    std::optional<Color> fg;
    std::optional<Color> bg;
    std::string gradient_xml;  // a gradient fill, kept verbatim (the host does not model gradients)
    static Fill Pattern(std::string pattern) {
        Fill f;
        f.pattern = std::move(pattern);
        return f;
    }
    bool operator==(const Fill&) const = default;
};

struct BorderEdge {
    std::string style;  // "" none, "thin", "medium", "thick", "dashed", "dotted", "double", "hair", ...
    std::optional<Color> color;
    bool operator==(const BorderEdge&) const = default;
};

struct Border {
    BorderEdge left, right, top, bottom, diagonal;
    bool diagonal_up = false;
    bool diagonal_down = false;
    bool operator==(const Border&) const = default;
};

struct Alignment {
    std::string
        horizontal;  // "", "general", "left", "center", "right", "fill", "justify", "centerContinuous", "distributed"
    std::string vertical;  // "", "top", "center", "bottom", "justify", "distributed"
    bool wrap = false;
    int rotation = 0;  // textRotation: 0..90, 91..180 for downward angles, 255 for stacked text
    int indent = 0;
    bool shrink = false;
    int reading_order = 0;
    bool operator==(const Alignment&) const = default;
};

// One cell format record (an "xf"). Indexes refer to the style table's lists.
struct CellFormat {
    int num_fmt_id = 0;
    int font = 0;
    int fill = 0;
    int border = 0;
    int style_xf = 0;  // the named style this format derives from (cellStyleXfs)
    Alignment alignment;
    bool locked = true;
    bool hidden = false;  // formula hidden when the sheet is protected
    // apply* flags as the file gave them; writers set them where a part differs from the named style
    bool apply_number = false, apply_font = false, apply_fill = false, apply_border = false;
    bool apply_alignment = false, apply_protection = false;
    bool quote_prefix = false;
    bool operator==(const CellFormat&) const = default;
};

// A differential format of a conditional format: only what it sets.
struct DifferentialFormat {
    std::optional<Font> font;           // fields a dxf leaves out keep their defaults; font_set lists the given ones
    std::vector<std::string> font_set;  // "b", "i", "u", "strike", "color", "sz", "name"
    std::optional<Fill> fill;
    std::optional<Border> border;
    std::optional<std::string> num_fmt;
    std::optional<int> num_fmt_id;
    bool operator==(const DifferentialFormat&) const = default;
};

struct NamedStyle {
    std::string name;
    int xf = 0;
    std::optional<int> builtin_id;
    bool hidden = false;
    bool operator==(const NamedStyle&) const = default;
};

struct StyleTable {
    std::map<int, std::string> number_formats;  // custom formats by id (built-in ids 0..163 need no entry)
    std::vector<Font> fonts{Font{}};
    std::vector<Fill> fills{Fill{}, Fill::Pattern("gray125")};  // the format reserves the first two fills
    std::vector<Border> borders{Border{}};
    std::vector<CellFormat> style_xfs{CellFormat{}};
    std::vector<CellFormat> cell_xfs{CellFormat{}};
    std::vector<NamedStyle> named_styles{NamedStyle{"Normal", 0, 0, false}};
    std::vector<DifferentialFormat> dxfs;
    std::vector<std::uint32_t> custom_palette;  // indexedColors (ARGB) when the file replaces the default palette
    std::string table_styles_xml;               // kept verbatim
    std::string extra_xml;                      // colors/mruColors and extLst, kept verbatim
    std::string root_attributes;                // namespace declarations the kept markup needs
};

// A rich-text run of a string or comment; font unset means the cell's font.
struct TextRun {
    std::string text;
    std::optional<Font> font;
    bool operator==(const TextRun&) const = default;
};

// What a text carries beyond its characters: runs of their own fonts, and reading aids (phonetic runs).
struct RichString {
    std::vector<TextRun> runs;  // empty when no run has a font of its own
    std::string phonetic;       // the phonetic runs and their settings (<rPh>, <phoneticPr>) as the file wrote them
    bool Empty() const { return runs.empty() && phonetic.empty(); }
    bool operator==(const RichString&) const = default;
};

struct Formula {
    std::string text;  // without the leading "="; shared formulas are expanded to each cell
    // Set for an array formula, on the first (top-left) cell of its block; the block's other cells hold values.
    std::optional<RangeRef> array_range;
    // The cell's cm attribute: a dynamic array formula points at the cell metadata of the workbook's metadata part.
    int cell_metadata = 0;
    bool operator==(const Formula&) const = default;
};

struct Cell {
    long row = 1;
    long column = 1;
    int style = 0;       // index into StyleTable::cell_xfs
    host::Value value;   // the value, or a formula's cached result
    int formula = -1;    // index into Worksheet::formulas, -1 for none
    int rich_text = -1;  // index into Worksheet::rich_texts when the text has runs or phonetic runs
};

// What a CellSource hands each cell to (the sheet part's writer): the fields of a Cell, with the value where the
// source keeps it, so that saving copies no value and makes one plain call per cell.
class CellSink {
public:
    // formula is null for a cell without one; value and formula live only during the call.
    virtual void Take(long row, long column, int style, const host::Value& value, const Formula* formula,
                      int rich_text) = 0;

protected:
    ~CellSink() = default;
};

// A sheet's cells handed to the writer one at a time instead of a stored list (Worksheet::cells): saving a book
// walks the book's own cells, so no second copy of every cell is made. Cells come in row order, left to right.
class CellSource {
public:
    virtual ~CellSource() = default;
    virtual void ForEach(CellSink& sink) const = 0;
    virtual std::size_t Count() const = 0;
    // The smallest range holding every cell; nothing when there is none.
    virtual std::optional<RangeRef> Bounds() const = 0;
};

struct ColumnInfo {
    long first = 1;
    long last = 1;
    double width = 0;  // in characters of the default font, as the file stores it; 0 when not given
    bool custom_width = false;
    bool hidden = false;
    int style = 0;
    bool has_style = false;
    int outline_level = 0;
    bool collapsed = false;
    bool best_fit = false;
    bool operator==(const ColumnInfo&) const = default;
};

struct RowInfo {
    long row = 1;
    double height = 0;  // points; 0 when not given
    bool custom_height = false;
    bool hidden = false;
    int style = 0;
    bool custom_format = false;
    int outline_level = 0;
    bool collapsed = false;
    bool operator==(const RowInfo&) const = default;
};

struct Comment {
    long row = 1;
    long column = 1;
    std::string author;
    std::string text;           // all runs joined
    std::vector<TextRun> runs;  // empty when the text has no formatting of its own
    bool visible = false;       // shown always, not only on hover
    // Position of the note box (column, column offset px, row, row offset px, ...) from the drawing, if given.
    std::vector<long> anchor;
    // The note box's shape in the comment drawing as the file had it (size, colours, font), written back while
    // the comment's text and visibility are unchanged.
    std::string box_xml;
    bool operator==(const Comment&) const = default;
};

struct ConditionalRule {
    std::string type;  // "cellIs", "expression", and others kept as they are ("colorScale", "containsText" ...)
    std::string op;    // cellIs: "between", "notBetween", "equal", "notEqual", "greaterThan", "lessThan", ...
    std::vector<std::string> formulas;  // without "=", relative to the top-left cell of the first range
    std::optional<int> dxf;             // index into StyleTable::dxfs
    int priority = 1;
    bool stop_if_true = false;
    std::string other_attributes;  // attributes the host does not model, as XML text (' text="x" percent="1"')
    std::string extra_xml;         // child elements other than formulas (colour scales, data bars ...)
    bool operator==(const ConditionalRule&) const = default;
};

struct ConditionalFormat {
    std::vector<RangeRef> ranges;  // applies-to
    std::vector<ConditionalRule> rules;
    bool operator==(const ConditionalFormat&) const = default;
};

// A pane split of a sheet window. Frozen panes count cells; split panes count twentieths of a point.
struct Pane {
    double x_split = 0;
    double y_split = 0;
    std::optional<CellRef> top_left;  // first cell of the lower-right pane
    std::string active_pane;          // "bottomRight", "topRight", "bottomLeft", "topLeft"
    std::string state;                // "split", "frozen", "frozenSplit"
    bool operator==(const Pane&) const = default;
};

struct Selection {
    std::string pane;  // "" for the only pane
    std::optional<CellRef> active_cell;
    std::vector<RangeRef> ranges;
    bool operator==(const Selection&) const = default;
};

// How one workbook window shows this sheet (sheetView; its workbook_view points at the window).
struct SheetView {
    int workbook_view = 0;
    bool tab_selected = false;
    int zoom = 100;
    int zoom_normal = 0;  // 0 when not given
    std::string view;     // "", "normal", "pageBreakPreview", "pageLayout"
    bool show_grid = true;
    bool show_headers = true;
    bool show_zeros = true;
    bool show_formulas = false;
    bool right_to_left = false;
    std::optional<CellRef> top_left;
    std::optional<Pane> pane;
    std::vector<Selection> selections;
    bool operator==(const SheetView&) const = default;
};

// A workbook window (bookView): position and size in twips, the active sheet's tab, the first shown tab.
struct BookView {
    long x = 0, y = 0, width = 0, height = 0;
    int active_tab = 0;
    int first_sheet = 0;
    bool minimized = false;
    std::string visibility;  // "", "visible", "hidden", "veryHidden"
    std::string other_attributes;
    bool operator==(const BookView&) const = default;
};

struct SheetProtection {
    bool sheet = false;  // contents protected
    bool objects = false;
    bool scenarios = false;
    // Everything else as the file gave it (password hash, algorithm, allowed actions), written back unchanged.
    std::vector<std::pair<std::string, std::string>> attributes;
    bool operator==(const SheetProtection&) const = default;
};

// A point on the sheet as drawings anchor to it: a cell and an offset into it in EMU (12700 to a point).
struct Anchor {
    long column = 0;  // 0-based, as drawings count
    long column_offset = 0;
    long row = 0;
    long row_offset = 0;
    bool operator==(const Anchor&) const = default;
};

// A rectangle (or another preset auto shape) drawn on the sheet.
struct Shape {
    long id = 0;
    std::string name;
    std::string geometry = "rect";
    std::string edit_as = "twoCell";  // "twoCell" moves and sizes with cells, "oneCell" moves, "absolute" floats
    std::string anchor_type = "twoCellAnchor";  // or "oneCellAnchor" (from + size), "absoluteAnchor" (position + size)
    Anchor from, to;
    long long x = 0, y = 0, cx = 0, cy = 0;  // position and size in EMU
    bool fill_visible = true;
    std::optional<Color> fill_color;  // Rgb, or Indexed for a scheme colour of the host's palette
    double fill_alpha = 1;            // 1 opaque
    bool line_visible = true;
    std::optional<Color> line_color;
    long line_width = 9525;  // EMU (0.75 pt)
    std::string line_dash;   // "" solid, "dash", "sysDot", ...
    double line_alpha = 1;
    bool shadow = false;
    bool print = true;  // fPrintsWithSheet
    bool locked = true;
    std::string text;
    bool operator==(const Shape&) const = default;
};

struct Relationship {
    std::string id;
    std::string type;    // full relationship type URI
    std::string target;  // package part name ("/xl/media/image1.png") or, when external, the target as written
    bool external = false;
    bool operator==(const Relationship&) const = default;
};

// Markup of a sheet the host does not model, kept verbatim at its place in the sheet part.
struct KeptElement {
    std::string name;  // local name, e.g. "dataValidations", "pageSetup", "extLst"
    std::string xml;
    bool operator==(const KeptElement&) const = default;
};

struct Worksheet {
    std::string name;
    std::string state = "visible";  // "visible", "hidden", "veryHidden"
    std::vector<Cell> cells;        // sorted by row, then column
    // When set, the cells come from here instead of `cells` and `formulas` (which are then empty).
    std::shared_ptr<const CellSource> cell_source;
    std::vector<Formula> formulas;
    std::vector<RichString> rich_texts;
    std::vector<ColumnInfo> columns;  // sorted, not overlapping
    std::vector<RowInfo> rows;        // sorted; rows without own settings are left out
    double default_row_height = 15;
    bool custom_height = false;
    std::optional<double> default_column_width;
    double base_column_width = 8;
    std::string format_attributes;  // other sheetFormatPr attributes (zeroHeight, thickTop, x14ac:dyDescent ...)
    std::vector<RangeRef> merged;
    std::vector<Comment> comments;
    // Shapes of the comment drawing other than comment boxes (form controls such as buttons), verbatim with the
    // shape types they use, and the drawing's shape id block; written back beside the comment boxes.
    std::string comment_drawing_shapes;
    long comment_drawing_idmap = 0;
    std::vector<ConditionalFormat> conditional_formats;
    std::vector<SheetView> views;
    SheetProtection protection;
    std::vector<Shape> shapes;
    // Drawing anchors the host does not model (charts, pictures), verbatim, with the drawing's relationships.
    std::vector<std::string> kept_anchors;
    std::string drawing_namespaces;  // namespace declarations of the drawing part, for kept anchors
    std::vector<Relationship> drawing_relationships;
    std::vector<KeptElement> kept;            // other sheet markup, in file order
    std::vector<Relationship> relationships;  // the sheet's relationships that kept markup refers to
    std::string root_namespaces;              // namespace declarations of the sheet part, for kept markup
    std::string sheet_pr_xml;                 // sheetPr (tab colour, outline settings), kept verbatim
};

// Sheets the host does not model (chart sheets, dialog sheets) keep their place in the tab order.
struct KeptSheet {
    int position = 0;  // index among all sheets
    std::string name;
    std::string state = "visible";
    Relationship relationship;  // to the sheet's part
};

struct DefinedName {
    std::string name;
    std::string refers_to;           // formula text without "="
    std::optional<int> local_sheet;  // index into Document::sheets for a sheet-level name
    bool hidden = false;
    std::string comment;
    std::string other_attributes;  // as XML text: function, vbProcedure, shortcutKey, description ...
    bool operator==(const DefinedName&) const = default;
};

// A part of the file kept as bytes.
struct PassThroughPart {
    std::string content_type;
    std::string bytes;
};

// The twelve colours of a theme's colour scheme in the order the file's theme="n" attribute counts them:
// lt1, dk1, lt2, dk2, accent1..6, hlink, folHlink. Defaults to the standard office theme.
struct ThemeColors {
    std::uint32_t rgb[12]{0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D,
                          0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080};
};

struct Document {
    std::vector<Worksheet> sheets;
    std::vector<KeptSheet> kept_sheets;
    std::vector<DefinedName> names;
    StyleTable styles;
    ThemeColors theme;            // read from the theme part, which itself is kept as it is
    std::vector<BookView> views;  // active_tab and first_sheet count Document::sheets
    bool date1904 = false;
    std::string workbook_pr_attributes;      // other workbookPr attributes, as XML text
    std::string calc_pr_xml;                 // kept verbatim
    std::vector<KeptElement> workbook_kept;  // other workbook markup (externalReferences, pivotCaches, extLst)
    std::string workbook_namespaces;
    std::vector<Relationship> workbook_relationships;  // those kept markup refers to (external links, theme ...)
    std::vector<Relationship> package_relationships;   // document properties and the like
    std::string main_content_type;                     // of the workbook part (macro-enabled books differ)
    // Parts not modelled, by part name ("/xl/theme/theme1.xml"), written back when something still refers to them.
    std::map<std::string, PassThroughPart> parts;
    // What reading could not keep, for the caller to report.
    std::vector<std::string> warnings;
};

}  // namespace sim::io
