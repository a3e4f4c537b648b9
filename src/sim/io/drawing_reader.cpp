#include <cstdlib>
#include <cstring>

#include "sim/io/package_readers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_reader.h"

namespace sim::io {

namespace {

bool OneOf(std::string_view n, std::initializer_list<std::string_view> names) {
    for (auto k : names)
        if (n == k) return true;
    return false;
}

// Scheme colour names in the order of the file's theme colour indexes.
int ThemeIndexOfScheme(std::string_view s) {
    static const char* const kNames[][2] = {{"bg1", "lt1"},         {"tx1", "dk1"},         {"bg2", "lt2"},
                                            {"tx2", "dk2"},         {"accent1", "accent1"}, {"accent2", "accent2"},
                                            {"accent3", "accent3"}, {"accent4", "accent4"}, {"accent5", "accent5"},
                                            {"accent6", "accent6"}, {"hlink", "hlink"},     {"folHlink", "folHlink"}};
    for (int i = 0; i < 12; ++i)
        if (s == kNames[i][0] || s == kNames[i][1]) return i;
    return 1;
}

// Reads the anchors of a drawing. A simple shape (one sp with a preset geometry and plain fills) becomes a Shape;
// any other anchor (charts, pictures, groups, connectors, gradient fills) is kept verbatim.
class DrawingHandler : public XmlHandler {
public:
    DrawingHandler(XmlParser& parser, std::string_view doc, Worksheet& sheet)
        : parser_(parser), doc_(doc), sheet_(sheet) {}

    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        ++depth_;
        if (depth_ == 1) {
            namespaces_ = AttributesText(a, {});
            return;
        }
        if (ignore_depth_) return;
        if (depth_ == 2) {
            StartAnchor(n, a);
            return;
        }
        if (unsupported_) return;
        if (n == "extLst" || n == "effectLst") {
            ignore_depth_ = depth_;
            if (n == "effectLst") in_effects_ = true;
            return;
        }
        if (!in_sp_) {
            if (n == "from")
                point_ = &shape_.from;
            else if (n == "to")
                point_ = &shape_.to;
            else if (n == "sp") {
                if (has_sp_) unsupported_ = true;
                in_sp_ = has_sp_ = true;
            } else if (n == "pos") {
                shape_.x = AttributeLong(a.Get("x"), 0);
                shape_.y = AttributeLong(a.Get("y"), 0);
            } else if (n == "ext") {
                shape_.cx = AttributeLong(a.Get("cx"), 0);
                shape_.cy = AttributeLong(a.Get("cy"), 0);
            } else if (n == "clientData") {
                shape_.locked = AttributeBool(a.Get("fLocksWithSheet"), true);
                shape_.print = AttributeBool(a.Get("fPrintsWithSheet"), true);
            } else if (!OneOf(n, {"col", "colOff", "row", "rowOff"})) {
                unsupported_ = true;
            }
            return;
        }
        StartShapeElement(n, a);
    }

    void EndElement(const char* name, std::string_view text) override {
        std::string_view n(name);
        if (ignore_depth_ == depth_) {
            ignore_depth_ = 0;
            in_effects_ = false;
        } else if (ignore_depth_) {
            if (in_effects_ && n == "outerShdw") shape_.shadow = true;
        } else if (depth_ == 2) {
            EndAnchor();
        } else if (point_ && !in_sp_) {
            long v = AttributeLong(std::string(text).c_str(), 0);
            if (n == "col")
                point_->column = v;
            else if (n == "colOff")
                point_->column_offset = v;
            else if (n == "row")
                point_->row = v;
            else if (n == "rowOff")
                point_->row_offset = v;
            else if (n == "from" || n == "to")
                point_ = nullptr;
        } else if (in_sp_) {
            if (n == "sp")
                in_sp_ = false;
            else if (n == "spPr")
                in_sppr_ = false;
            else if (n == "ln")
                in_ln_ = false;
            else if (n == "style")
                in_style_ = false;
            else if (n == "txBody")
                in_text_ = false;
            else if (n == "t" && in_text_)
                paragraph_ += text;
            else if (n == "p" && in_text_) {
                if (paragraphs_++) shape_.text += '\n';
                shape_.text += paragraph_;
                paragraph_.clear();
            }
        }
        --depth_;
    }

    std::string namespaces_;

private:
    void StartAnchor(std::string_view n, const XmlAttributes& a) {
        shape_ = Shape{};
        unsupported_ = has_sp_ = in_sp_ = false;
        paragraphs_ = 0;
        anchor_start_ = parser_.CurrentStart();
        shape_.anchor_type = n;
        if (n == "twoCellAnchor")
            shape_.edit_as = a.Value("editAs", "twoCell");
        else if (n == "oneCellAnchor")
            shape_.edit_as = "oneCell";
        else if (n == "absoluteAnchor")
            shape_.edit_as = "absolute";
        else
            unsupported_ = true;  // markup-compatibility wrappers and the like are kept as they are
    }

    void EndAnchor() {
        if (!unsupported_ && has_sp_) {
            sheet_.shapes.push_back(std::move(shape_));
        } else {
            sheet_.kept_anchors.emplace_back(doc_.substr(anchor_start_, parser_.CurrentEnd() - anchor_start_));
        }
    }

    void StartShapeElement(std::string_view n, const XmlAttributes& a) {
        if (n == "cNvPr") {
            shape_.id = AttributeLong(a.Get("id"), 0);
            shape_.name = a.Value("name");
        } else if (n == "spPr") {
            in_sppr_ = true;
        } else if (n == "off" && in_sppr_) {
            shape_.x = AttributeLong(a.Get("x"), 0);
            shape_.y = AttributeLong(a.Get("y"), 0);
        } else if (n == "ext" && in_sppr_) {
            shape_.cx = AttributeLong(a.Get("cx"), 0);
            shape_.cy = AttributeLong(a.Get("cy"), 0);
        } else if (n == "prstGeom") {
            shape_.geometry = a.Value("prst", "rect");
        } else if (n == "ln" && in_sppr_) {
            in_ln_ = true;
            shape_.line_width = AttributeLong(a.Get("w"), shape_.line_width);
        } else if (n == "noFill" && in_sppr_) {
            (in_ln_ ? shape_.line_visible : shape_.fill_visible) = false;
        } else if (n == "solidFill" && in_sppr_) {
            (in_ln_ ? shape_.line_visible : shape_.fill_visible) = true;
        } else if (n == "prstDash" && in_ln_) {
            shape_.line_dash = a.Value("val");
            if (shape_.line_dash == "solid") shape_.line_dash.clear();
        } else if (OneOf(n, {"srgbClr", "schemeClr", "sysClr", "prstClr"})) {
            if (!in_sppr_ || in_style_ || in_text_) return;
            Color c;
            if (n == "srgbClr")
                c = Color::Rgb(0xFF000000u |
                               static_cast<std::uint32_t>(std::strtoul(a.Value("val", "0").data(), nullptr, 16)));
            else if (n == "sysClr")
                c = Color::Rgb(0xFF000000u |
                               static_cast<std::uint32_t>(std::strtoul(a.Value("lastClr", "0").data(), nullptr, 16)));
            else if (n == "schemeClr")
                c = Color::Theme(ThemeIndexOfScheme(a.Value("val")));
            else
                c = Color::Rgb(a.Value("val") == "white" ? 0xFFFFFFFFu : 0xFF000000u);
            (in_ln_ ? shape_.line_color : shape_.fill_color) = c;
        } else if (n == "alpha" && in_sppr_ && !in_style_ && !in_text_) {
            (in_ln_ ? shape_.line_alpha : shape_.fill_alpha) = AttributeDouble(a.Get("val"), 100000) / 100000.0;
        } else if (n == "style") {
            in_style_ = true;
        } else if (n == "txBody") {
            in_text_ = true;
        } else if (in_text_ || in_style_) {
            // Text and style references: their details are not modelled.
        } else if (!OneOf(n, {"nvSpPr", "cNvSpPr", "spLocks", "xfrm", "avLst", "gd", "lumMod", "lumOff", "shade",
                              "tint", "round", "miter", "bevel", "headEnd", "tailEnd"})) {
            unsupported_ = true;
        }
    }

    XmlParser& parser_;
    std::string_view doc_;
    Worksheet& sheet_;
    int depth_ = 0;
    int ignore_depth_ = 0;
    bool in_effects_ = false;
    std::size_t anchor_start_ = 0;
    Shape shape_;
    Anchor* point_ = nullptr;
    bool unsupported_ = false, has_sp_ = false, in_sp_ = false, in_sppr_ = false, in_ln_ = false;
    bool in_style_ = false, in_text_ = false;
    int paragraphs_ = 0;
    std::string paragraph_;
};

}  // namespace

void ReadDrawing(const std::string& xml, const std::string& part_name, Worksheet& sheet) {
    XmlParser parser(part_name);
    DrawingHandler handler(parser, xml, sheet);
    parser.Parse(xml, handler);
    if (!sheet.kept_anchors.empty()) sheet.drawing_namespaces = handler.namespaces_;
}

}  // namespace sim::io
