#include "sim/io/package.h"

#include <algorithm>
#include <cctype>

#include "sim/io/xml_reader.h"
#include "sim/io/xml_writer.h"

namespace sim::io {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Decodes %XX escapes of a URI into the part name's bytes.
std::string PercentDecode(std::string_view s) {
    if (s.find('%') == std::string_view::npos) return std::string(s);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::string_view RelationshipKind(std::string_view type) {
    auto slash = type.rfind('/');
    return slash == std::string_view::npos ? type : type.substr(slash + 1);
}

std::string RelationshipsPartOf(std::string_view part) {
    if (part.empty() || part == "/") return "/_rels/.rels";
    auto slash = part.rfind('/');
    return std::string(part.substr(0, slash + 1)) + "_rels/" + std::string(part.substr(slash + 1)) + ".rels";
}

std::string ResolvePartName(std::string_view source_part, std::string_view target_text) {
    std::string target = PercentDecode(target_text);
    std::string base;
    if (target.empty() || target[0] != '/') {
        auto slash = source_part.rfind('/');
        base = slash == std::string_view::npos ? "/" : std::string(source_part.substr(0, slash + 1));
    }
    std::string joined = base + target;
    std::vector<std::string> segments;
    std::size_t i = 0;
    while (i <= joined.size()) {
        auto j = joined.find('/', i);
        if (j == std::string::npos) j = joined.size();
        std::string seg = joined.substr(i, j - i);
        if (seg == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segments.push_back(seg);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto& s : segments) out += "/" + s;
    return out.empty() ? "/" : out;
}

namespace {

struct ContentTypesHandler : XmlHandler {
    std::map<std::string, std::string>* defaults;
    std::map<std::string, std::string>* overrides;
    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        const char* type = a.Get("ContentType");
        if (!type) return;
        if (n == "Default") {
            if (const char* ext = a.Get("Extension")) (*defaults)[Lower(ext)] = type;
        } else if (n == "Override") {
            if (const char* part = a.Get("PartName")) (*overrides)[Lower(PercentDecode(part))] = type;
        }
    }
};

struct RelationshipsHandler : XmlHandler {
    std::vector<Relationship>* out;
    std::string_view source;
    void StartElement(const char* name, const XmlAttributes& a) override {
        if (std::string_view(name) != "Relationship") return;
        Relationship r;
        r.id = a.Value("Id");
        r.type = a.Value("Type");
        r.external = a.Value("TargetMode") == "External";
        std::string target(a.Value("Target"));
        r.target = r.external ? target : ResolvePartName(source, target);
        out->push_back(std::move(r));
    }
};

}  // namespace

void ContentTypes::Parse(const std::string& xml) {
    ContentTypesHandler handler;
    handler.defaults = &defaults_;
    handler.overrides = &overrides_;
    XmlParser("[Content_Types].xml").Parse(xml, handler);
}

std::string ContentTypes::TypeOf(std::string_view part) const {
    std::string key = Lower(part);
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    auto dot = key.rfind('.');
    auto slash = key.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        if (auto it = defaults_.find(key.substr(dot + 1)); it != defaults_.end()) return it->second;
    return {};
}

std::vector<Relationship> ParseRelationships(const std::string& xml, std::string_view source_part) {
    std::vector<Relationship> out;
    if (xml.empty()) return out;  // a part without relationships
    RelationshipsHandler handler;
    handler.out = &out;
    handler.source = source_part;
    XmlParser(RelationshipsPartOf(source_part)).Parse(xml, handler);
    return out;
}

std::string WriteRelationships(const std::vector<Relationship>& relationships) {
    XmlWriter w;
    w.Start("Relationships");
    w.Attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
    for (const auto& r : relationships) {
        w.Start("Relationship");
        w.Attribute("Id", r.id);
        w.Attribute("Type", r.type);
        w.Attribute("Target", r.target);
        if (r.external) w.Attribute("TargetMode", "External");
        w.End();
    }
    w.End();
    return w.Take();
}

}  // namespace sim::io
