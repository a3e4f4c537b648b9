#include <algorithm>

#include "sim/io/package_readers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_reader.h"
#include "sim/io/xstring.h"

namespace sim::io {

// A string item holds plain text (<t>) or runs (<r><rPr/><t/></r>), and may carry phonetic runs (<rPh>) with
// their settings (<phoneticPr>): reading aids that are not part of the text, kept as written.
void RichStringReader::Begin() {
    item_ = SharedString{};
    in_run_ = false;
    phonetic_depth_ = 0;
}

void RichStringReader::Start(std::string_view n, const XmlAttributes& a) {
    if (phonetic_depth_) {
        ++phonetic_depth_;
    } else if (n == "rPh" || n == "phoneticPr") {
        phonetic_depth_ = 1;
        phonetic_start_ = parser_.MarkStart();
    } else if (n == "r") {
        in_run_ = true;
        item_.rich.runs.emplace_back();
    } else if (n == "rPr" && in_run_) {
        item_.rich.runs.back().font = Font::Unnamed();
    } else if (in_run_ && item_.rich.runs.back().font) {
        ApplyFontElement(*item_.rich.runs.back().font, n, a);
    }
}

void RichStringReader::End(std::string_view n, std::string_view text) {
    if (phonetic_depth_) {
        if (--phonetic_depth_ == 0) item_.rich.phonetic += parser_.TextFrom(phonetic_start_);
        return;
    }
    if (n == "t") {
        std::string decoded = DecodeXstring(text);
        item_.text += decoded;
        if (in_run_) item_.rich.runs.back().text += decoded;
    } else if (n == "r") {
        in_run_ = false;
    }
}

SharedString RichStringReader::Finish() {
    // Runs without a font of their own carry nothing beyond the text.
    auto& runs = item_.rich.runs;
    if (std::none_of(runs.begin(), runs.end(), [](const TextRun& r) { return r.font.has_value(); })) runs.clear();
    return std::move(item_);
}

namespace {

class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(XmlParser& parser) : item_(parser) {}
    std::vector<SharedString> strings;

    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        if (in_item_) {
            item_.Start(n, a);
        } else if (n == "si") {
            in_item_ = true;
            item_.Begin();
        } else if (n == "sst") {
            long count = AttributeLong(a.Get("uniqueCount"), 0);
            // The count is a hint; a file that lies about it must not make us reserve gigabytes.
            if (count > 0) strings.reserve(static_cast<std::size_t>(std::min(count, 1L << 20)));
        }
    }

    void EndElement(const char* name, std::string_view text) override {
        std::string_view n(name);
        if (!in_item_) return;
        if (n == "si") {
            in_item_ = false;
            strings.push_back(item_.Finish());
        } else {
            item_.End(n, text);
        }
    }

private:
    RichStringReader item_;
    bool in_item_ = false;
};

}  // namespace

std::vector<SharedString> ReadSharedStrings(const PartPieces& xml, const std::string& part_name) {
    XmlParser parser(part_name);
    SharedStringsHandler handler(parser);
    parser.Parse(xml.open(), handler);
    return std::move(handler.strings);
}

}  // namespace sim::io
