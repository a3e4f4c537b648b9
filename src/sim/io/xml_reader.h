// Streaming XML reading over expat for the parts of a workbook file. Elements and attributes are matched by
// their local name (the part after a prefix), because writers differ in the prefixes they give the same names.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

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

// Parses one whole part. The handler may ask for the byte range of the element it is in (to keep unknown
// elements verbatim). Throws FileError(Damaged) on XML that is not well-formed or carries a document type.
class XmlParser {
public:
    explicit XmlParser(std::string part_name) : part_name_(std::move(part_name)) {}
    void Parse(std::string_view document, XmlHandler& handler);

    // Byte offset of the start tag being handled (valid inside StartElement).
    std::size_t CurrentStart() const;
    // Byte offset just past the end tag being handled (valid inside EndElement).
    std::size_t CurrentEnd() const;

private:
    friend struct XmlParserCallbacks;
    std::string part_name_;
    void* parser_ = nullptr;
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
