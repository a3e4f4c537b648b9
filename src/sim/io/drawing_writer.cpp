#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "sim/io/package_writers.h"
#include "sim/io/palette.h"
#include "sim/io/xml_writer.h"

namespace sim::io {

namespace {

const char* SchemeName(int theme_index) {
    static const char* const kNames[] = {"bg1",     "tx1",     "bg2",     "tx2",     "accent1", "accent2",
                                         "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
    return theme_index >= 0 && theme_index < 12 ? kNames[theme_index] : "tx1";
}

void WriteDrawingColor(XmlWriter& w, const Color& c, double alpha) {
    if (c.kind == Color::Kind::Theme) {
        w.Start("a:schemeClr");
        w.Attribute("val", SchemeName(c.index));
    } else {
        std::uint32_t rgb = c.kind == Color::Kind::Indexed ? RgbOfFileIndex(c.index) : c.argb & 0xFFFFFF;
        char buf[7];
        std::snprintf(buf, sizeof buf, "%06X", rgb);
        w.Start("a:srgbClr");
        w.Attribute("val", std::string_view(buf, 6));
    }
    if (alpha < 1) {
        w.Start("a:alpha");
        w.Attribute("val", static_cast<long>(std::lround(alpha * 100000)));
        w.End();
    }
    w.End();
}

void WritePoint(XmlWriter& w, const char* name, const Anchor& a) {
    w.Start(name);
    w.Leaf("xdr:col", std::to_string(a.column));
    w.Leaf("xdr:colOff", std::to_string(a.column_offset));
    w.Leaf("xdr:row", std::to_string(a.row));
    w.Leaf("xdr:rowOff", std::to_string(a.row_offset));
    w.End();
}

// Shape ids must be unique in a drawing; kept anchors bring ids of their own.
long HighestKeptId(const std::vector<std::string>& kept) {
    long high = 0;
    for (const auto& xml : kept) {
        std::size_t pos = 0;
        while ((pos = xml.find(" id=\"", pos)) != std::string::npos) {
            pos += 5;
            high = std::max(high, std::strtol(xml.c_str() + pos, nullptr, 10));
        }
    }
    return high;
}

}  // namespace

std::string WriteDrawing(const Worksheet& sheet) {
    XmlWriter w;
    w.Start("xdr:wsDr");
    w.RootAttributes({{"xmlns:xdr", "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"},
                      {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
                      {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}},
                     sheet.drawing_namespaces);
    for (const auto& xml : sheet.kept_anchors) w.Raw(xml);
    long high_kept = HighestKeptId(sheet.kept_anchors);
    long next_id = std::max<long>(high_kept, 1) + 1;
    for (const auto& s : sheet.shapes) next_id = std::max(next_id, s.id + 1);
    std::set<long> used;
    for (const auto& s : sheet.shapes) {
        long id = s.id;
        if (id < 2 || id <= high_kept || used.count(id)) id = next_id;
        used.insert(id);
        next_id = std::max(next_id, id + 1);

        bool absolute = s.anchor_type == "absoluteAnchor";
        bool one_cell = s.anchor_type == "oneCellAnchor";
        w.Start(absolute ? "xdr:absoluteAnchor" : one_cell ? "xdr:oneCellAnchor" : "xdr:twoCellAnchor");
        if (!absolute && !one_cell && s.edit_as != "twoCell") w.Attribute("editAs", s.edit_as);
        if (absolute) {
            w.Start("xdr:pos");
            w.Attribute("x", s.x);
            w.Attribute("y", s.y);
            w.End();
        } else {
            WritePoint(w, "xdr:from", s.from);
        }
        if (!absolute && !one_cell) WritePoint(w, "xdr:to", s.to);
        if (absolute || one_cell) {
            w.Start("xdr:ext");
            w.Attribute("cx", s.cx);
            w.Attribute("cy", s.cy);
            w.End();
        }
        w.Start("xdr:sp");
        w.Attribute("macro", "");
        w.Attribute("textlink", "");
        w.Start("xdr:nvSpPr");
        w.Start("xdr:cNvPr");
        w.Attribute("id", id);
        w.Attribute("name", s.name);
        w.End();
        w.Start("xdr:cNvSpPr");
        w.End();
        w.End();
        w.Start("xdr:spPr");
        w.Start("a:xfrm");
        w.Start("a:off");
        w.Attribute("x", s.x);
        w.Attribute("y", s.y);
        w.End();
        w.Start("a:ext");
        w.Attribute("cx", s.cx);
        w.Attribute("cy", s.cy);
        w.End();
        w.End();
        w.Start("a:prstGeom");
        w.Attribute("prst", s.geometry);
        w.Raw("<a:avLst/>");
        w.End();
        if (!s.fill_visible) {
            w.Raw("<a:noFill/>");
        } else if (s.fill_color) {
            w.Start("a:solidFill");
            WriteDrawingColor(w, *s.fill_color, s.fill_alpha);
            w.End();
        }
        w.Start("a:ln");
        w.Attribute("w", s.line_width);
        if (!s.line_visible) {
            w.Raw("<a:noFill/>");
        } else {
            if (s.line_color) {
                w.Start("a:solidFill");
                WriteDrawingColor(w, *s.line_color, s.line_alpha);
                w.End();
            }
            if (!s.line_dash.empty()) {
                w.Start("a:prstDash");
                w.Attribute("val", s.line_dash);
                w.End();
            }
        }
        w.End();
        if (s.shadow)
            w.Raw("<a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
                  "<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst>");
        w.End();  // spPr
        if (!s.text.empty()) {
            w.Start("xdr:txBody");
            w.Raw("<a:bodyPr/><a:lstStyle/>");
            std::size_t start = 0;
            while (true) {
                std::size_t nl = s.text.find('\n', start);
                std::string line = s.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
                w.Start("a:p");
                if (!line.empty()) {
                    w.Start("a:r");
                    w.Leaf("a:t", line);
                    w.End();
                }
                w.End();
                if (nl == std::string::npos) break;
                start = nl + 1;
            }
            w.End();
        }
        w.End();  // sp
        w.Start("xdr:clientData");
        if (!s.locked) w.Attribute("fLocksWithSheet", "0");
        if (!s.print) w.Attribute("fPrintsWithSheet", "0");
        w.End();
        w.End();  // anchor
    }
    w.End();
    return w.Take();
}

}  // namespace sim::io
