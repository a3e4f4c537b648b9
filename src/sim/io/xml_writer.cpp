#include "sim/io/xml_writer.h"

#include <charconv>
#include <cmath>

#include "host/text.h"

namespace sim::io {

XmlWriter::XmlWriter() { out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"; }

void XmlWriter::CloseStartTag() {
    if (pending_) {
        out_ += '>';
        pending_ = false;
    }
}

void XmlWriter::Start(std::string_view name) {
    CloseStartTag();
    out_ += '<';
    out_ += name;
    open_.push_back(name);
    pending_ = true;
}

void XmlWriter::Attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    AppendEscapedAttribute(out_, value);
    out_ += '"';
}

void XmlWriter::Attribute(std::string_view name, long long value) {
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    Attribute(name, std::string_view(buf, static_cast<std::size_t>(p - buf)));
}

void XmlWriter::Attribute(std::string_view name, double value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    AppendNumber(out_, value);
    out_ += '"';
}

void XmlWriter::RootAttributes(std::initializer_list<std::pair<std::string_view, std::string_view>> own,
                               std::string_view kept) {
    std::vector<std::string_view> names;
    for (const auto& [name, value] : own) {
        Attribute(name, value);
        names.push_back(name);
    }
    // kept is a sequence of  name="value"  with values already escaped.
    std::size_t i = 0;
    while (i < kept.size()) {
        while (i < kept.size() && kept[i] == ' ') ++i;
        std::size_t eq = kept.find('=', i);
        if (eq == std::string_view::npos || eq + 1 >= kept.size()) break;
        char quote = kept[eq + 1];
        std::size_t close = kept.find(quote, eq + 2);
        if (close == std::string_view::npos) break;
        std::string_view name = kept.substr(i, eq - i);
        bool taken = false;
        for (auto n : names) taken = taken || n == name;
        if (!taken) {
            out_ += ' ';
            out_ += kept.substr(i, close + 1 - i);
            names.push_back(name);
        }
        i = close + 1;
    }
}

void XmlWriter::Text(std::string_view text) {
    CloseStartTag();
    AppendEscapedText(out_, text);
}

void XmlWriter::Raw(std::string_view xml) {
    CloseStartTag();
    out_ += xml;
}

void XmlWriter::End() {
    std::string_view name = open_.back();
    open_.pop_back();
    if (pending_) {
        out_ += "/>";
        pending_ = false;
        return;
    }
    out_ += "</";
    out_ += name;
    out_ += '>';
}

void XmlWriter::Leaf(std::string_view name, std::string_view text) {
    Start(name);
    Text(text);
    End();
}

std::string XmlWriter::Take() {
    CloseStartTag();
    return std::move(out_);
}

char* WriteFraction(char* at, double value) {
    if (!std::isfinite(value)) return WriteDecimal(at, 0);  // written as 0
    return std::to_chars(at, at + kNumberRoom, value).ptr;
}

void AppendNumber(std::string& out, double value) {
    char buf[kNumberRoom];
    out.append(buf, WriteNumber(buf, value));
}

std::string NumberText(double value) {
    std::string s;
    AppendNumber(s, value);
    return s;
}

void AppendEscapedText(std::string& out, std::string_view text) {
    // A part holds UTF-8 only: a text in another encoding would make the whole file unreadable.
    if (!host::text::IsValidUtf8(text)) return AppendEscapedText(out, host::text::ToValidUtf8(text));
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* rep = nullptr;
        switch (text[i]) {
        case '&':
            rep = "&amp;";
            break;
        case '<':
            rep = "&lt;";
            break;
        case '>':
            rep = "&gt;";
            break;
        case '\r':
            rep = "&#13;";
            break;  // a bare CR would be read back as a line feed
        default:
            continue;
        }
        out.append(text.data() + start, i - start);
        out += rep;
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

void AppendEscapedAttribute(std::string& out, std::string_view text) {
    if (!host::text::IsValidUtf8(text)) return AppendEscapedAttribute(out, host::text::ToValidUtf8(text));
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* rep = nullptr;
        switch (text[i]) {
        case '&':
            rep = "&amp;";
            break;
        case '<':
            rep = "&lt;";
            break;
        case '>':
            rep = "&gt;";
            break;
        case '"':
            rep = "&quot;";
            break;
        // Attribute values are normalised on reading; keep white space as it was.
        case '\t':
            rep = "&#9;";
            break;
        case '\n':
            rep = "&#10;";
            break;
        case '\r':
            rep = "&#13;";
            break;
        default:
            continue;
        }
        out.append(text.data() + start, i - start);
        out += rep;
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

}  // namespace sim::io
