#include <array>
#include <cstring>

#include "sim/io/package_writers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_writer.h"
#include "sim/io/xstring.h"

namespace sim::io {

namespace {

std::uint64_t Load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

std::uint64_t Load32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// A hash of a text eight bytes at a time, the last up to seven read as overlapping words (no loop over bytes):
// each text of a sheet is looked up once per cell, so this is most of what a lookup costs.
std::uint64_t HashText(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) h = (h ^ Load64(p)) * 0xbf58476d1ce4e5b9ull, h ^= h >> 31;
    std::uint64_t tail = 0;
    if (n >= 4) {
        tail = Load32(p) | Load32(p + n - 4) << 32;
    } else if (n > 0) {
        auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
        tail = byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }
    return Mix(h ^ tail);
}

constexpr std::size_t kBlock = 64u << 10;

}  // namespace

std::string_view SharedStringTable::Keep(std::string_view text) {
    if (text.empty()) return {};
    kept_ += text.size();
    if (text.size() > kBlock / 4) {  // a long text has a block of its own; the current one goes on
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
        std::memcpy(blocks_.back().get(), text.data(), text.size());
        return {blocks_.back().get(), text.size()};
    }
    if (text.size() > left_) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
        free_ = blocks_.back().get();
        left_ = kBlock;
    }
    std::memcpy(free_, text.data(), text.size());
    std::string_view kept(free_, text.size());
    free_ += text.size();
    left_ -= text.size();
    return kept;
}

void SharedStringTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    std::size_t mask = slots_.size() - 1;
    // The index of a slot is taken from the low half of the hash, the half a slot keeps.
    for (const Slot& s : old) {
        if (!s.entry) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].entry) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

int SharedStringTable::Add(std::string_view text) {
    ++references_;
    if ((plain_ + 1) * 2 > slots_.size()) Grow();
    auto hash = static_cast<std::uint32_t>(HashText(text));
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (!s.entry) {
            auto index = static_cast<std::uint32_t>(entries_.size());
            entries_.push_back({Keep(text), nullptr});
            s = {hash, index + 1};
            ++plain_;
            return static_cast<int>(index);
        }
        if (s.hash == hash && entries_[s.entry - 1].text == text) return static_cast<int>(s.entry - 1);
    }
}

int SharedStringTable::AddRich(std::string_view text, const RichString& rich) {
    ++references_;
    entries_.push_back({Keep(text), &rich});
    return static_cast<int>(entries_.size() - 1);
}

namespace {

// Leading or trailing blanks and line breaks need xml:space="preserve" to survive.
bool NeedsPreserve(std::string_view t) {
    if (t.empty()) return false;
    auto edge = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return edge(t.front()) || edge(t.back()) || t.find('\n') != std::string_view::npos;
}

// The characters WriteTextElement writes as they are wherever they stand: printable ASCII but for what is
// escaped, and '_', which may start an escape.
constexpr auto kPlainCharacters = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c <= 0x7e; ++c) plain[c] = c != '&' && c != '<' && c != '>' && c != '_';
    return plain;
}();

// A text WriteTextElement would write as it is: plain characters, no blank at either end.
bool Plain(std::string_view t) {
    for (char c : t)
        if (!kPlainCharacters[static_cast<unsigned char>(c)]) return false;
    return t.empty() || (t.front() != ' ' && t.back() != ' ');
}

}  // namespace

void WriteTextElement(XmlWriter& w, std::string_view text) {
    w.Start("t");
    if (NeedsPreserve(text)) w.Attribute("xml:space", "preserve");
    if (NeedsXstringEncoding(text))
        w.Text(EncodeXstring(text));
    else
        w.Text(text);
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
    w.Buffer().reserve(kept_ + entries_.size() * 20 + 256);  // <si><t></t></si> around each text
    w.Start("sst");
    w.Attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    w.Attribute("count", static_cast<long long>(references_));
    w.Attribute("uniqueCount", static_cast<long long>(entries_.size()));
    if (entries_.empty()) {
        w.End();
        return w.Take();
    }
    w.Raw("");
    // Items go in through a cursor; one that needs the element writer is made by a second writer and copied.
    MarkupOut out;
    out.Open(w.Buffer());
    XmlWriter item;
    item.Buffer().clear();  // no declaration
    for (const auto& e : entries_) {
        if (!e.rich && Plain(e.text)) {
            // The markup WriteTextElement makes of such a text, put in directly.
            char* p = PutLiteral(out.Room(e.text.size() + 32), "<si><t>");
            if (!e.text.empty()) std::memcpy(p, e.text.data(), e.text.size());
            out.Commit(PutLiteral(p + e.text.size(), "</t></si>"));
            continue;
        }
        item.Start("si");
        if (e.rich && !e.rich->runs.empty())
            WriteRuns(item, e.rich->runs);
        else
            WriteTextElement(item, e.text);
        if (e.rich) item.Raw(e.rich->phonetic);
        item.End();
        out.Append(item.Buffer());
        item.Buffer().clear();
    }
    out.Close();
    w.End();
    return w.Take();
}

}  // namespace sim::io
