#include <algorithm>

#include "sim/io/package_readers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_reader.h"
#include "sim/io/xstring.h"

namespace sim::io {

namespace {

// <si> holds plain text (<t>) or runs (<r><rPr/><t/></r>); phonetic runs (<rPh>) are reading aids and left out.
class SharedStringsHandler : public XmlHandler {
public:
    std::vector<SharedString> strings;

    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        if (n == "si") {
            strings.emplace_back();
            in_run_ = false;
        } else if (n == "sst") {
            long count = AttributeLong(a.Get("uniqueCount"), 0);
            // The count is a hint; a file that lies about it must not make us reserve gigabytes.
            if (count > 0) strings.reserve(static_cast<std::size_t>(std::min(count, 1L << 20)));
        } else if (n == "rPh") {
            in_phonetic_ = true;
        } else if (n == "r" && !in_phonetic_ && !strings.empty()) {
            in_run_ = true;
            strings.back().runs.emplace_back();
        } else if (n == "rPr" && in_run_) {
            strings.back().runs.back().font = Font::Unnamed();
        } else if (in_run_ && strings.back().runs.back().font) {
            ApplyFontElement(*strings.back().runs.back().font, n, a);
        }
    }

    void EndElement(const char* name, std::string_view text) override {
        std::string_view n(name);
        if (n == "t" && !in_phonetic_ && !strings.empty()) {
            std::string decoded = DecodeXstring(text);
            strings.back().text += decoded;
            if (in_run_) strings.back().runs.back().text += decoded;
        } else if (n == "r") {
            in_run_ = false;
        } else if (n == "rPh") {
            in_phonetic_ = false;
        } else if (n == "si" && !strings.empty()) {
            // Runs without a font of their own carry nothing beyond the text.
            auto& runs = strings.back().runs;
            bool any_font = false;
            for (const auto& r : runs) any_font = any_font || r.font.has_value();
            if (!any_font) runs.clear();
        }
    }

private:
    bool in_run_ = false;
    bool in_phonetic_ = false;
};

}  // namespace

std::vector<SharedString> ReadSharedStrings(const std::string& xml, const std::string& part_name) {
    SharedStringsHandler handler;
    XmlParser(part_name).Parse(xml, handler);
    return std::move(handler.strings);
}

}  // namespace sim::io
