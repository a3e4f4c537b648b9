#include "sim/io/package_writers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_writer.h"
#include "sim/io/xstring.h"

namespace sim::io {

int SharedStringTable::Add(const std::string& text) {
    ++references_;
    if (plain_.empty()) plain_.reserve(1 << 16);
    auto it = plain_.find(std::string_view(text));
    if (it != plain_.end()) return it->second;
    int index = static_cast<int>(entries_.size());
    entries_.push_back({text, nullptr});
    plain_.emplace(std::string_view(entries_.back().text), index);
    return index;
}

int SharedStringTable::AddRich(const std::string& text, const RichString& rich) {
    ++references_;
    entries_.push_back({text, &rich});
    return static_cast<int>(entries_.size() - 1);
}

namespace {

// Leading or trailing blanks and line breaks need xml:space="preserve" to survive.
bool NeedsPreserve(const std::string& t) {
    if (t.empty()) return false;
    auto edge = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return edge(t.front()) || edge(t.back()) || t.find('\n') != std::string::npos;
}

}  // namespace

void WriteTextElement(XmlWriter& w, const std::string& text) {
    w.Start("t");
    if (NeedsPreserve(text)) w.Attribute("xml:space", "preserve");
    w.Text(NeedsXstringEncoding(text) ? EncodeXstring(text) : text);
    w.End();
}

void WriteRuns(XmlWriter& w, const std::vector<TextRun>& runs) {
    for (const auto& r : runs) {
        w.Start("r");
        if (r.font) WriteFont(w, *r.font, true);
        WriteTextElement(w, r.text);
        w.End();
    }
}

std::string SharedStringTable::Write() const {
    XmlWriter w;
    w.Buffer().reserve(entries_.size() * 24 + 256);
    w.Start("sst");
    w.Attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    w.Attribute("count", static_cast<long long>(references_));
    w.Attribute("uniqueCount", static_cast<long long>(entries_.size()));
    for (const auto& e : entries_) {
        w.Start("si");
        if (e.rich && !e.rich->runs.empty()) WriteRuns(w, e.rich->runs);
        else WriteTextElement(w, e.text);
        if (e.rich) w.Raw(e.rich->phonetic);
        w.End();
    }
    w.End();
    return w.Take();
}

}  // namespace sim::io
