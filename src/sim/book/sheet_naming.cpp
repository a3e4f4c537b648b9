#include "sim/book/sheet_naming.h"

#include "host/text.h"
#include "sim/book/book_data.h"

namespace sim {

std::optional<std::string> SheetNameFault(std::string_view name) {
    long len = host::text::Length(name);
    if (len == 0) return "is empty";
    if (len > 31) return "is longer than 31 characters";
    if (auto at = name.find_first_of("[]:*?/\\"); at != std::string_view::npos)
        return std::string("holds the character '") + name[at] + "', which sheet names may not hold";
    if (name.front() == '\'' || name.back() == '\'') return "begins or ends with an apostrophe";
    return std::nullopt;
}

bool IsValidSheetName(std::string_view name) {
    return !SheetNameFault(name) && !host::text::EqualsIgnoreCase(name, "History");
}

bool SheetNameTaken(const BookData& book, std::string_view name, const SheetData* except) {
    for (const auto& s : book.sheets)
        if (s.get() != except && host::text::EqualsIgnoreCase(s->name, name)) return true;
    return false;
}

std::string NextNewSheetName(BookData& book) {
    for (;;) {
        std::string candidate = "Sheet" + std::to_string(++book.sheet_counter);
        if (!SheetNameTaken(book, candidate)) return candidate;
    }
}

namespace {

// "Sheet1 (2)" gives "Sheet1"; other names are their own base.
std::string CopyBase(std::string_view name) {
    if (name.size() < 4 || name.back() != ')') return std::string(name);
    auto open = name.rfind(" (");
    if (open == std::string_view::npos || open + 3 > name.size() - 1) return std::string(name);
    for (size_t i = open + 2; i + 1 < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return std::string(name);
    return std::string(name.substr(0, open));
}

}  // namespace

std::string CopySheetName(const BookData& book, std::string_view name) {
    std::string base = CopyBase(name);
    for (int n = 2;; ++n) {
        std::string suffix = " (" + std::to_string(n) + ")";
        std::string candidate = host::text::Left(base, 31 - static_cast<long>(suffix.size())) + suffix;
        if (!SheetNameTaken(book, candidate)) return candidate;
    }
}

}  // namespace sim
