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
        if (n == "ClientData") in_data_ = false;
        else if (n == "Row") boxes.back().row = AttributeLong(std::string(text).c_str(), -1);
        else if (n == "Column") boxes.back().column = AttributeLong(std::string(text).c_str(), -1);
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

bool ApplyCommentDrawing(const std::string& vml, std::vector<Comment>& comments) {
    CommentDrawingHandler handler;
    try {
        XmlParser("comment drawing").Parse(vml, handler);
    } catch (...) {
        // Drawings of this kind are often not well-formed; the comments themselves are still good.
        return true;
    }
    bool only_notes = true;
    for (const auto& box : handler.boxes) {
        if (box.type != "Note") {
            only_notes = false;
            continue;
        }
        for (auto& c : comments) {
            if (c.row == box.row + 1 && c.column == box.column + 1) {
                c.visible = box.visible;
                c.anchor = box.anchor;
            }
        }
    }
    return only_notes;
}

}  // namespace sim::io
