// Streaming XML reading over expat for the parts of a workbook file. Elements and attributes are matched by
// their local name (the part after a prefix), because writers differ in the prefixes they give the same names.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim::io {

// The attributes of one start tag, as expat hands them over (name, value, name, value, ..., null).
class XmlAttributes {
public:
    explicit XmlAttributes(const char** raw) : raw_(raw) {}
    // The value of the attribute with this local name, or nullptr.
    const char* Get(const char* local_name) const;
    // The value of the attribute written exactly so ("r:id", "xmlns:x14"), or nullptr.
    const char* GetQualified(const char* name) const;
    std::string_view Value(const char* local_name, std::string_view fallback = {}) const {
        const char* v = Get(local_name);
        return v ? std::string_view(v) : fallback;
    }
    const char** Raw() const { return raw_; }

private:
    const char** raw_;
};

// The part of a qualified name after its prefix.
inline const char* LocalName(const char* qualified) {
    const char* colon = std::strchr(qualified, ':');
    return colon ? colon + 1 : qualified;
}

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(const char* local_name, const XmlAttributes& attributes) {}
    // text is the character data collected since the last start or end tag (for leaf elements: all of it).
    virtual void EndElement(const char* local_name, std::string_view text) {}
};

// Reads up to `capacity` more bytes of a part into `into`; returns how many, 0 at the part's end.
using XmlPieces = std::function<std::size_t(char* into, std::size_t capacity)>;

// Parses one part, given whole or read a piece at a time. The handler may ask for the markup of the element it
// is in (to keep unknown elements verbatim): MarkStart in StartElement, TextFrom in the matching EndElement.
// Throws FileError(Damaged) on XML that is not well-formed or carries a document type.
class XmlParser {
public:
    explicit XmlParser(std::string part_name) : part_name_(std::move(part_name)) {}
    void Parse(std::string_view document, XmlHandler& handler);
    // A part read in pieces holds only the bytes not yet parsed and those from a mark on, so a sheet part of
    // many megabytes never lies in memory whole.
    void Parse(const XmlPieces& read, XmlHandler& handler);

    // Byte offset of the start tag being handled (valid inside StartElement).
    std::size_t CurrentStart() const;
    // Byte offset just past the end tag being handled (valid inside EndElement).
    std::size_t CurrentEnd() const;
    // The offset of the start tag being handled; the bytes from there on are held until TextFrom(mark).
    std::size_t MarkStart();
    // The markup from a mark to the end tag being handled (valid inside EndElement); releases the mark.
    std::string TextFrom(std::size_t mark);

private:
    friend struct XmlParserCallbacks;
    void Run(XmlHandler& handler, const std::function<bool(void* expat)>& feed);
    // Forgets held bytes that neither a mark nor the parser can still need.
    void DropHeld();

    std::string part_name_;
    void* parser_ = nullptr;
    std::string_view document_;  // a part given whole
    bool pieces_ = false;        // a part read in pieces: its bytes from held_start_ on are in held_
    std::string held_;
    std::size_t held_start_ = 0;
    std::size_t last_event_ = 0;  // offset of the last start or end tag handled
    std::vector<std::size_t> marks_;
};

// Text of an attribute or a number in an attribute, parsed leniently: malformed numbers give the fallback, and so
// do numbers that are not finite.
long AttributeLong(const char* value, long fallback);
// A whole number written as one ("12", also "12.0"); nothing for "1.5", "1e30", "nan" or other text.
std::optional<long> WholeNumber(const char* value);
double AttributeDouble(const char* value, double fallback);
// "1", "true" and "on" are true; "0", "false" and "off" false.
bool AttributeBool(const char* value, bool fallback);

}  // namespace sim::io
