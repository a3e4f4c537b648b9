#include "sim/book/reference_resolver.h"

#include "sim/book/a1_reference.h"
#include "sim/book/book_operations.h"

namespace sim {

namespace {

std::optional<SheetAreas> FromName(const BookData& book, std::string_view name, const SheetData* scope) {
    auto n = FindName(book, name, scope);
    if (!n || !n->IsRange() || !n->target->alive) return std::nullopt;
    return SheetAreas{n->target, n->areas};
}

}  // namespace

std::optional<SheetAreas> ResolveReference(Services& services, std::string_view text) {
    if (!text.empty() && text[0] == '=') text.remove_prefix(1);
    auto window = services.windows.Active();
    std::shared_ptr<BookData> active_book = window ? window->book : nullptr;
    std::shared_ptr<SheetData> active_sheet = window ? window->active_sheet : nullptr;
    GridSize grid = services.settings.Grid();

    SheetAreas result;
    for (const std::string& part : SplitTopLevel(text)) {
        auto parts = SplitReference(part);
        if (!parts) return std::nullopt;
        std::shared_ptr<BookData> book = active_book;
        if (parts->book) book = services.books.Find(*parts->book);
        std::shared_ptr<SheetData> sheet;
        std::optional<SheetAreas> found;
        if (parts->sheet) {
            if (!book) return std::nullopt;
            sheet = book->FindSheet(*parts->sheet);
            if (!sheet) {
                // "Book1!name": a workbook-level name of another book
                if (parts->book) return std::nullopt;
                auto other = services.books.Find(*parts->sheet);
                if (!other) return std::nullopt;
                found = FromName(*other, parts->local, nullptr);
                if (!found) return std::nullopt;
            }
        } else {
            sheet = active_sheet;
        }
        if (!found) {
            if (auto area = ParseArea(parts->local, grid); area && sheet) {
                found = SheetAreas{sheet, {*area}};
            } else if (book) {
                found = FromName(*book, parts->local, sheet.get());
            }
        }
        if (!found || !found->sheet->alive) return std::nullopt;
        if (result.sheet && result.sheet != found->sheet) return std::nullopt;
        result.sheet = found->sheet;
        result.areas.insert(result.areas.end(), found->areas.begin(), found->areas.end());
    }
    if (!result.sheet) return std::nullopt;
    return result;
}

}  // namespace sim
