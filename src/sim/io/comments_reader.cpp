#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "sim/io/cell_ref.h"
#include "sim/io/package_readers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_reader.h"
#include "sim/io/xstring.h"

namespace sim::io {

namespace {

class CommentsHandler : public XmlHandler {
public:
    std::vector<Comment> comments;

    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        if (n == "comment") {
            Comment c;
            if (auto ref = ParseCellRef(a.Value("ref"))) {
                c.row = ref->row;
                c.column = ref->column;
            }
            long author = AttributeLong(a.Get("authorId"), -1);
            if (author >= 0 && static_cast<std::size_t>(author) < authors_.size()) c.author = authors_[author];
            comments.push_back(std::move(c));
            in_comment_ = true;
        } else if (!in_comment_) {
            return;
        } else if (n == "rPh") {
            in_phonetic_ = true;
        } else if (n == "r" && !in_phonetic_) {
            in_run_ = true;
            comments.back().runs.emplace_back();
        } else if (n == "rPr" && in_run_) {
            comments.back().runs.back().font = Font::Unnamed();
        } else if (in_run_ && comments.back().runs.back().font) {
            ApplyFontElement(*comments.back().runs.back().font, n, a);
        }
    }

    void EndElement(const char* name, std::string_view text) override {
        std::string_view n(name);
        if (n == "author") {
            authors_.push_back(DecodeXstring(text));
        } else if (!in_comment_) {
            return;
        } else if (n == "t" && !in_phonetic_) {
            std::string decoded = DecodeXstring(text);
            comments.back().text += decoded;
            if (in_run_) comments.back().runs.back().text += decoded;
        } else if (n == "r") {
            in_run_ = false;
        } else if (n == "rPh") {
            in_phonetic_ = false;
        } else if (n == "comment") {
            in_comment_ = false;
        }
    }

private:
    std::vector<std::string> authors_;
    bool in_comment_ = false;
    bool in_run_ = false;
    bool in_phonetic_ = false;
};

// The comment boxes of a VML drawing: one shape per comment with its row, column, anchor and visibility.
class CommentDrawingHandler : public XmlHandler {
public:
    struct Box {
        std::string type;
        long row = -1, column = -1;
        bool visible = false;
        std::vector<long> anchor;
    };
    std::vector<Box> boxes;

    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        if (n == "ClientData") {
            boxes.emplace_back();
            boxes.back().type = a.Value("ObjectType");
            in_data_ = true;
        } else if (in_data_ && n == "Visible") {
            boxes.back().visible = true;
        }
    }

    void EndElement(const char* name, std::string_view text) override {
        std::string_view n(name);
        if (!in_data_) return;
        if (n == "ClientData")
            in_data_ = false;
        else if (n == "Row")
            boxes.back().row = AttributeLong(std::string(text).c_str(), -1);
        else if (n == "Column")
            boxes.back().column = AttributeLong(std::string(text).c_str(), -1);
        else if (n == "Anchor") {
            std::string t(text);
            const char* p = t.c_str();
            while (*p) {
                char* end = nullptr;
                long v = std::strtol(p, &end, 10);
                if (end == p) {
                    ++p;
                    continue;
                }
                boxes.back().anchor.push_back(v);
                p = end;
            }
        }
    }

private:
    bool in_data_ = false;
};

}  // namespace

std::vector<Comment> ReadComments(const std::string& xml, const std::string& part_name) {
    CommentsHandler handler;
    XmlParser(part_name).Parse(xml, handler);
    for (auto& c : handler.comments) {
        bool any_font = false;
        for (const auto& r : c.runs) any_font = any_font || r.font.has_value();
        if (!any_font) c.runs.clear();
    }
    return std::move(handler.comments);
}

namespace {

// The elements with the local name (whatever their prefix: writers differ) of a drawing's text, found by their
// tags: drawings of this kind need not be well-formed XML.
std::vector<std::string_view> Elements(std::string_view text, std::string_view local) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::size_t name_end = at + 1;
        while (name_end < text.size() && text[name_end] != ' ' && text[name_end] != '>' && text[name_end] != '/' &&
               text[name_end] != '\n' && text[name_end] != '\r' && text[name_end] != '\t')
            ++name_end;
        std::string_view name = text.substr(at + 1, name_end - at - 1);
        std::size_t colon = name.find(':');
        if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) != local) {
            ++at;
            continue;
        }
        std::size_t tag_end = text.find('>', at);
        if (tag_end == std::string_view::npos) break;
        std::size_t end = tag_end + 1;
        if (text[tag_end - 1] != '/') {
            std::string close = "</" + std::string(name) + ">";
            end = text.find(close, tag_end);
            if (end == std::string_view::npos) break;
            end += close.size();
        }
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// The number inside the first element with the local name ("<x:Row>3</x:Row>"), or -1.
long NumberIn(std::string_view element, std::string_view local) {
    auto found = Elements(element, local);
    if (found.empty()) return -1;
    std::size_t open_end = found.front().find('>');
    return std::strtol(std::string(found.front().substr(open_end + 1)).c_str(), nullptr, 10);
}

// The value of an attribute in an element's start tag, or "".
std::string_view AttributeIn(std::string_view element, std::string_view name) {
    std::string key = " " + std::string(name) + "=\"";
    std::size_t tag_end = element.find('>');
    std::size_t at = element.substr(0, tag_end).find(key);
    if (at == std::string_view::npos) return {};
    at += key.size();
    std::size_t end = element.find('"', at);
    return end == std::string_view::npos ? std::string_view{} : element.substr(at, end - at);
}

}  // namespace

void ApplyCommentDrawing(const std::string& vml, Worksheet& sheet) {
    CommentDrawingHandler handler;
    try {
        XmlParser("comment drawing").Parse(vml, handler);
        for (const auto& box : handler.boxes) {
            if (box.type != "Note") continue;
            for (auto& c : sheet.comments) {
                if (c.row == box.row + 1 && c.column == box.column + 1) {
                    c.visible = box.visible;
                    c.anchor = box.anchor;
                }
            }
        }
    } catch (...) {
        // Drawings of this kind are often not well-formed; the comments themselves are still good.
    }
    // Note boxes are kept with their comments; other shapes (buttons and other form controls) as written, with
    // the shape types they use.
    std::string kept_shapes, kept_types;
    std::vector<std::string_view> types_used;
    for (std::string_view shape : Elements(vml, "shape")) {
        if (shape.find("ObjectType=\"Note\"") != std::string_view::npos) {
            long row = NumberIn(shape, "Row"), column = NumberIn(shape, "Column");
            for (auto& c : sheet.comments)
                if (c.row == row + 1 && c.column == column + 1) c.box_xml = shape;
            continue;
        }
        kept_shapes += shape;
        std::string_view type = AttributeIn(shape, "type");
        if (!type.empty() && type[0] == '#') types_used.push_back(type.substr(1));
    }
    if (kept_shapes.empty()) return;
    for (std::string_view type : Elements(vml, "shapetype"))
        if (std::find(types_used.begin(), types_used.end(), AttributeIn(type, "id")) != types_used.end())
            kept_types += type;
    sheet.comment_drawing_shapes = kept_types + kept_shapes;
    for (std::string_view idmap : Elements(vml, "idmap")) {
        std::string data(AttributeIn(idmap, "data"));
        sheet.comment_drawing_idmap = AttributeLong(data.c_str(), 0);
        break;
    }
}

}  // namespace sim::io
