#include "sim/book/defined_names.h"

#include <algorithm>

#include "host/reference_text.h"
#include "host/text.h"
#include "sim/book/a1_reference.h"
#include "sim/book/book_store.h"

namespace sim {

namespace {

bool IsNameStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u'\\' || c >= 0x80;
}

bool IsNamePart(char16_t c) { return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'?'; }

bool ReadsAsReference(std::string_view name, const GridSize& grid) {
    if (ParseArea(name, grid)) return true;
    std::string up = host::text::ToUpper(name);
    if (up == "R" || up == "C") return true;
    // R1C1 forms: R<n>C<n>, R<n>, C<n>
    size_t i = 0;
    auto digits = [&] {
        size_t s = i;
        while (i < up.size() && up[i] >= '0' && up[i] <= '9') ++i;
        return i - s;
    };
    if (i < up.size() && up[i] == 'R') {
        ++i;
        digits();
        if (i == up.size()) return true;
    }
    if (i < up.size() && up[i] == 'C') {
        ++i;
        digits();
        return i == up.size();
    }
    return false;
}

}  // namespace

bool IsValidDefinedName(std::string_view name) {
    std::u16string u = host::text::ToUtf16(name);
    if (u.empty() || u.size() > 255 || !IsNameStart(u[0])) return false;
    for (char16_t c : u)
        if (!IsNamePart(c) || c == 0x3000) return false;
    return !ReadsAsReference(name, GridSize{});
}

std::string QualifiedName(const NameData& name) {
    if (!name.scope) return name.name;
    return host::reference::SheetPrefix(name.scope->name) + name.name;
}

std::string ReferenceText(const NameData& name, const BookData& book, const GridSize& grid) {
    if (!name.IsRange()) return name.formula;
    std::string out = "=";
    for (size_t i = 0; i < name.areas.size(); ++i) {
        if (i) out += ",";
        if (!name.target->alive) {
            out += "#REF!";
        } else if (name.target->book != &book) {
            out += host::reference::SheetPrefix(name.target->name, name.target->book->name);
        } else {
            out += host::reference::SheetPrefix(name.target->name);
        }
        out += FormatArea(name.areas[i], grid, AddressStyle{});
    }
    return out;
}

std::shared_ptr<NameData> FindName(const BookData& book, std::string_view name, const SheetData* scope) {
    std::shared_ptr<NameData> global;
    for (const auto& n : book.names) {
        if (!host::text::EqualsIgnoreCase(n->name, name)) continue;
        if (n->scope && n->scope.get() == scope) return n;
        if (!n->scope) global = n;
    }
    return global;
}

std::shared_ptr<NameData> DefineName(BookData& book, std::string_view name, std::shared_ptr<SheetData> scope,
                                     std::shared_ptr<SheetData> target, std::vector<Area> areas, std::string formula) {
    for (auto& n : book.names) {
        if (n->scope == scope && host::text::EqualsIgnoreCase(n->name, name)) {
            n->target = std::move(target);
            n->areas = std::move(areas);
            n->formula = std::move(formula);
            book.MarkChanged();
            return n;
        }
    }
    auto n = std::make_shared<NameData>();
    n->name = std::string(name);
    n->scope = std::move(scope);
    n->target = std::move(target);
    n->areas = std::move(areas);
    n->formula = std::move(formula);
    book.names.push_back(n);
    book.MarkChanged();
    return n;
}

void DeleteName(BookData& book, const NameData& name) {
    std::erase_if(book.names, [&](const auto& n) {
        if (n.get() != &name) return false;
        n->alive = false;
        return true;
    });
    book.MarkChanged();
}

std::vector<std::shared_ptr<NameData>> SortedNames(const BookData& book) {
    auto out = book.names;
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        int c = host::text::CompareIgnoreCase(a->name, b->name);
        if (c != 0) return c < 0;
        long ia = a->scope ? book.IndexOf(*a->scope) : 0;
        long ib = b->scope ? book.IndexOf(*b->scope) : 0;
        return ia < ib;
    });
    return out;
}

std::optional<SheetAreas> ParseSheetReference(std::string_view text, const BookData& book, const BookStore& store,
                                              const GridSize& grid, std::shared_ptr<SheetData> default_sheet) {
    if (!text.empty() && text[0] == '=') text.remove_prefix(1);
    SheetAreas result;
    for (const std::string& part : SplitTopLevel(text)) {
        auto parts = SplitReference(part);
        if (!parts) return std::nullopt;
        std::shared_ptr<SheetData> sheet = default_sheet;
        if (parts->sheet) {
            const BookData* in = &book;
            std::shared_ptr<BookData> other;
            if (parts->book) {
                other = store.Find(*parts->book);
                if (!other) return std::nullopt;
                in = other.get();
            }
            sheet = in->FindSheet(*parts->sheet);
        } else if (parts->book) {
            return std::nullopt;
        }
        if (!sheet || !sheet->alive) return std::nullopt;
        if (result.sheet && result.sheet != sheet) return std::nullopt;
        result.sheet = sheet;
        auto area = ParseArea(parts->local, grid);
        if (!area) return std::nullopt;
        result.areas.push_back(*area);
    }
    if (!result.sheet || result.areas.empty()) return std::nullopt;
    return result;
}

}  // namespace sim
