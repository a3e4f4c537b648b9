// A small, fast XML writer: appends to one string, escapes text and attribute values, closes empty elements
// as <name/>.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace sim::io {

class XmlWriter {
public:
    XmlWriter();  // starts with the XML declaration
    void Start(std::string_view name);
    void Attribute(std::string_view name, std::string_view value);
    void Attribute(std::string_view name, const char* value) { Attribute(name, std::string_view(value)); }
    void Attribute(std::string_view name, const std::string& value) { Attribute(name, std::string_view(value)); }
    void Attribute(std::string_view name, long long value);
    void Attribute(std::string_view name, long value) { Attribute(name, static_cast<long long>(value)); }
    void Attribute(std::string_view name, int value) { Attribute(name, static_cast<long long>(value)); }
    void Attribute(std::string_view name, double value);
    void Attribute(std::string_view name, bool value) { Attribute(name, std::string_view(value ? "1" : "0")); }
    void Text(std::string_view text);
    // Appends markup as it is (kept parts of a file); closes a pending start tag first.
    void Raw(std::string_view xml);
    void End();
    // Attributes of a part's root element: the namespaces this writer uses, then those of the original part
    // (given as attribute text, ' xmlns:x14ac="..." mc:Ignorable="x14ac"') that kept markup may need.
    void RootAttributes(std::initializer_list<std::pair<std::string_view, std::string_view>> own,
                        std::string_view kept);
    // <name>text</name>
    void Leaf(std::string_view name, std::string_view text);

    std::string Take();
    std::string& Buffer() { return out_; }

private:
    void CloseStartTag();
    std::string out_;
    std::vector<std::string_view> open_;
    bool pending_ = false;
};

// Shortest text that reads back as the same double ("0.1", "1E+300" style is not needed: "1e+300").
std::string NumberText(double value);
void AppendNumber(std::string& out, double value);
// The same text written at `at`, which has room for kNumberRoom characters; returns its end.
inline constexpr std::size_t kNumberRoom = 32;
char* WriteNumber(char* at, double value);
void AppendEscapedText(std::string& out, std::string_view text);
void AppendEscapedAttribute(std::string& out, std::string_view text);

}  // namespace sim::io
