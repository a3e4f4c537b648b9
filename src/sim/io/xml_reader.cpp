#include "sim/io/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "sim/io/file_error.h"

namespace sim::io {

const char* XmlAttributes::Get(const char* local_name) const {
    for (const char** a = raw_; *a; a += 2)
        if (std::strcmp(LocalName(a[0]), local_name) == 0) return a[1];
    return nullptr;
}

const char* XmlAttributes::GetQualified(const char* name) const {
    for (const char** a = raw_; *a; a += 2)
        if (std::strcmp(a[0], name) == 0) return a[1];
    return nullptr;
}

struct XmlParserCallbacks {
    XML_Parser parser;
    XmlHandler* handler;
    XmlParser* owner;
    std::string text;
    std::exception_ptr failure;
    bool doctype = false;

    static void Stop(XmlParserCallbacks* self) {
        self->failure = std::current_exception();
        XML_StopParser(self->parser, XML_FALSE);
    }
    static void Note(XmlParserCallbacks* self) {
        if (self->owner->pieces_)
            self->owner->last_event_ = static_cast<std::size_t>(XML_GetCurrentByteIndex(self->parser));
    }
    static void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
        auto* self = static_cast<XmlParserCallbacks*>(data);
        Note(self);
        self->text.clear();
        try {
            self->handler->StartElement(LocalName(name), XmlAttributes(atts));
        } catch (...) {
            Stop(self);
        }
    }
    static void OnEnd(void* data, const XML_Char* name) {
        auto* self = static_cast<XmlParserCallbacks*>(data);
        Note(self);
        try {
            self->handler->EndElement(LocalName(name), self->text);
        } catch (...) {
            Stop(self);
        }
        self->text.clear();
    }
    static void OnText(void* data, const XML_Char* s, int len) {
        static_cast<XmlParserCallbacks*>(data)->text.append(s, static_cast<std::size_t>(len));
    }
    static void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        // Workbook parts never carry a document type; one here is an attempt at entity expansion.
        auto* self = static_cast<XmlParserCallbacks*>(data);
        self->doctype = true;
        XML_StopParser(self->parser, XML_FALSE);
    }
};

namespace {

// Pieces of this size go to expat at a time: expat copies what it is given into a buffer of its own before
// parsing it, so a part handed over whole would be held twice (a sheet part of 2,000,000 cells: 84 MB, and
// 134 MB more for the copy).
constexpr std::size_t kPiece = 1u << 20;

// Frees the expat parser and forgets it in the XmlParser on every way out, exceptions from a piece reader included.
struct ExpatOwner {
    XML_Parser parser;
    void*& seen_by;
    ~ExpatOwner() {
        seen_by = nullptr;
        XML_ParserFree(parser);
    }
};

}  // namespace

void XmlParser::Run(XmlHandler& handler, const std::function<bool(void* expat)>& feed) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) throw FileError(FileErrorKind::Damaged, "Out of memory reading '" + part_name_ + "'.");
    parser_ = parser;
    ExpatOwner owner{parser, parser_};
    marks_.clear();
    last_event_ = 0;
    XmlParserCallbacks callbacks{parser, &handler, this, {}, nullptr};
    callbacks.text.reserve(256);
    XML_SetUserData(parser, &callbacks);
    XML_SetElementHandler(parser, &XmlParserCallbacks::OnStart, &XmlParserCallbacks::OnEnd);
    XML_SetCharacterDataHandler(parser, &XmlParserCallbacks::OnText);
    XML_SetStartDoctypeDeclHandler(parser, &XmlParserCallbacks::OnDoctype);
    while (feed(parser)) {
    }
    if (callbacks.failure) std::rethrow_exception(callbacks.failure);
    if (XML_GetErrorCode(parser) != XML_ERROR_NONE) {
        std::string message = callbacks.doctype ? std::string("it declares a document type")
                                                : "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                                                      XML_ErrorString(XML_GetErrorCode(parser));
        throw FileError(FileErrorKind::Damaged, "The part '" + part_name_ + "' is not valid XML (" + message + ").");
    }
}

void XmlParser::Parse(std::string_view document, XmlHandler& handler) {
    document_ = document;
    pieces_ = false;
    std::size_t pos = 0;
    Run(handler, [&](void* expat) {
        std::size_t n = std::min(kPiece, document.size() - pos);
        bool last = pos + n == document.size();
        XML_Status status = XML_Parse(static_cast<XML_Parser>(expat), document.data() + pos, static_cast<int>(n), last);
        pos += n;
        return status == XML_STATUS_OK && !last;
    });
    document_ = {};
}

void XmlParser::Parse(const XmlPieces& read, XmlHandler& handler) {
    document_ = {};
    pieces_ = true;
    held_.clear();
    held_start_ = 0;
    Run(handler, [&](void* expat) {
        DropHeld();
        std::size_t before = held_.size();
        held_.resize(before + kPiece);
        std::size_t n = read(held_.data() + before, kPiece);
        held_.resize(before + n);
        bool last = n == 0;
        XML_Status status = XML_Parse(static_cast<XML_Parser>(expat), held_.data() + before, static_cast<int>(n), last);
        return status == XML_STATUS_OK && !last;
    });
    std::string().swap(held_);
    pieces_ = false;
}

void XmlParser::DropHeld() {
    // Every event still to come starts at or after the last one handled; marked markup is kept from its mark.
    std::size_t keep = last_event_;
    for (std::size_t m : marks_) keep = std::min(keep, m);
    if (keep <= held_start_) return;
    std::size_t n = std::min(keep - held_start_, held_.size());
    held_.erase(0, n);
    held_start_ += n;
}

std::size_t XmlParser::CurrentStart() const {
    return static_cast<std::size_t>(XML_GetCurrentByteIndex(static_cast<XML_Parser>(parser_)));
}

std::size_t XmlParser::CurrentEnd() const {
    auto p = static_cast<XML_Parser>(parser_);
    return static_cast<std::size_t>(XML_GetCurrentByteIndex(p) + XML_GetCurrentByteCount(p));
}

std::size_t XmlParser::MarkStart() {
    std::size_t mark = CurrentStart();
    if (pieces_) marks_.push_back(mark);
    return mark;
}

std::string XmlParser::TextFrom(std::size_t mark) {
    std::size_t end = CurrentEnd();
    if (!pieces_) return end >= mark && end <= document_.size() ? std::string(document_.substr(mark, end - mark)) : "";
    auto it = std::find(marks_.begin(), marks_.end(), mark);
    if (it != marks_.end()) marks_.erase(it);
    if (mark < held_start_ || end < mark || end - held_start_ > held_.size()) return {};
    return held_.substr(mark - held_start_, end - mark);
}

std::optional<long> WholeNumber(const char* value) {
    if (!value) return std::nullopt;
    const char* end = value + std::strlen(value);
    long out = 0;
    auto [p, ec] = std::from_chars(value, end, out);
    if (ec == std::errc() && p == end) return out;
    // Some writers put "1.0" where an integer belongs; "1.5", "1e30" and "nan" are no whole numbers.
    double d = 0;
    auto [q, ec2] = std::from_chars(value, end, d);
    if (ec2 != std::errc() || q != end || !std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
    if (d < -9.0e15 || d > 9.0e15) return std::nullopt;
    return static_cast<long>(d);
}

long AttributeLong(const char* value, long fallback) {
    if (!value) return fallback;
    long out = 0;
    const char* end = value + std::strlen(value);
    auto [p, ec] = std::from_chars(value, end, out);
    if (ec == std::errc() && p == end) return out;
    return WholeNumber(value).value_or(fallback);  // "2.0" is 2; "1.5", "1e30" and "nan" are no count at all
}

double AttributeDouble(const char* value, double fallback) {
    if (!value) return fallback;
    double out = 0;
    auto [p, ec] = std::from_chars(value, value + std::strlen(value), out);
    return ec == std::errc() && std::isfinite(out) ? out : fallback;
}

bool AttributeBool(const char* value, bool fallback) {
    if (!value) return fallback;
    std::string_view v(value);
    if (v == "1" || v == "true" || v == "on") return true;
    if (v == "0" || v == "false" || v == "off") return false;
    return fallback;
}

}  // namespace sim::io
