#include <algorithm>
#include <cstdlib>
#include <map>

#include "sim/io/package_writers.h"
#include "sim/io/xml_writer.h"

namespace sim::io {

std::string WriteComments(const std::vector<Comment>& comments) {
    std::vector<std::string> authors;
    std::map<std::string, int> author_index;
    for (const auto& c : comments)
        if (author_index.emplace(c.author, static_cast<int>(authors.size())).second) authors.push_back(c.author);
    XmlWriter w;
    w.Start("comments");
    w.Attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    w.Start("authors");
    for (const auto& a : authors) w.Leaf("author", a);
    w.End();
    w.Start("commentList");
    for (const auto& c : comments) {
        w.Start("comment");
        w.Attribute("ref", FormatCellRef({c.row, c.column}));
        w.Attribute("authorId", static_cast<long>(author_index[c.author]));
        w.Start("text");
        if (!c.runs.empty())
            WriteRuns(w, c.runs);
        else
            WriteTextElement(w, c.text);
        w.End();
        w.End();
    }
    w.End();
    w.End();
    return w.Take();
}

// The boxes of comments as the host draws them: one text-box shape per comment, in a legacy drawing part.
std::string WriteCommentDrawing(const Worksheet& sheet, int sheet_number) {
    const auto& comments = sheet.comments;
    const std::string& kept = sheet.comment_drawing_shapes;
    // Kept shapes keep their ids; the comment boxes take ids after theirs.
    long block = sheet.comment_drawing_idmap > 0 && !kept.empty() ? sheet.comment_drawing_idmap : sheet_number;
    long id = 1024L * block + 1;
    auto after_ids_in = [&](const std::string& xml) {
        for (std::size_t at = xml.find("_x0000_s"); at != std::string::npos; at = xml.find("_x0000_s", at + 1))
            id = std::max(id, std::strtol(xml.c_str() + at + 8, nullptr, 10) + 1);
    };
    after_ids_in(kept);
    for (const auto& c : comments) after_ids_in(c.box_xml);
    XmlWriter w;
    w.Buffer().clear();  // this part carries no XML declaration in the files the host writes
    w.Start("xml");
    w.Attribute("xmlns:v", "urn:schemas-microsoft-com:vml");
    w.Attribute("xmlns:o", "urn:schemas-microsoft-com:office:office");
    w.Attribute("xmlns:x", "urn:schemas-microsoft-com:office:excel");
    w.Start("o:shapelayout");
    w.Attribute("v:ext", "edit");
    w.Start("o:idmap");
    w.Attribute("v:ext", "edit");
    w.Attribute("data", block);
    w.End();
    w.End();
    if (kept.find("id=\"_x0000_t202\"") == std::string::npos)
        w.Raw("<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
              "path=\"m,l,21600r21600,l21600,xe\">"
              "<v:stroke joinstyle=\"miter\"/><v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>");
    w.Raw(kept);
    for (const auto& c : comments) {
        if (!c.box_xml.empty()) {
            w.Raw(c.box_xml);
            continue;
        }
        w.Start("v:shape");
        w.Attribute("id", "_x0000_s" + std::to_string(id++));
        w.Attribute("type", "#_x0000_t202");
        w.Attribute("style", std::string("position:absolute;margin-left:59.25pt;margin-top:1.5pt;width:108pt;"
                                         "height:59.25pt;z-index:1;visibility:") +
                                 (c.visible ? "visible" : "hidden"));
        w.Attribute("fillcolor", "#ffffe1");
        w.Attribute("o:insetmode", "auto");
        w.Raw("<v:fill color2=\"#ffffe1\"/><v:shadow on=\"t\" color=\"black\" obscured=\"t\"/>"
              "<v:path o:connecttype=\"none\"/><v:textbox style=\"mso-direction-alt:auto\">"
              "<div style=\"text-align:left\"></div></v:textbox>");
        w.Start("x:ClientData");
        w.Attribute("ObjectType", "Note");
        w.Raw("<x:MoveWithCells/><x:SizeWithCells/>");
        std::string anchor;
        if (c.anchor.size() == 8) {
            for (std::size_t i = 0; i < 8; ++i) anchor += (i ? ", " : "") + std::to_string(c.anchor[i]);
        } else {
            long col = c.column - 1, row = c.row - 1;
            anchor = std::to_string(col + 1) + ", 15, " + std::to_string(row > 0 ? row - 1 : 0) + ", 10, " +
                     std::to_string(col + 3) + ", 15, " + std::to_string(row + 3) + ", 4";
        }
        w.Leaf("x:Anchor", anchor);
        w.Leaf("x:AutoFill", "False");
        w.Leaf("x:Row", std::to_string(c.row - 1));
        w.Leaf("x:Column", std::to_string(c.column - 1));
        if (c.visible) w.Raw("<x:Visible/>");
        w.End();
        w.End();
    }
    w.End();
    return w.Take();
}

}  // namespace sim::io
