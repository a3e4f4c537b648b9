#include "sim/book/book_operations.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/constants.h"
#include "host/error.h"
#include "sim/book/array_formulas.h"
#include "sim/book/defined_names.h"
#include "sim/book/sheet_naming.h"

namespace sim {

void CheckAlive(const SheetData& sheet) {
    if (!sheet.alive) throw host::ObjectRequired();
}

void CheckAlive(const BookData& book) {
    if (!book.open) throw host::ObjectRequired();
}

void ShowNewBook(Services& services, const std::shared_ptr<BookData>& book, size_t active_sheet_index) {
    std::shared_ptr<SheetData> sheet;
    if (active_sheet_index < book->sheets.size()) sheet = book->sheets[active_sheet_index];
    if (!sheet || sheet->visibility != host::xlSheetVisible) {
        sheet = nullptr;
        for (const auto& s : book->sheets)
            if (s->visibility == host::xlSheetVisible) {
                sheet = s;
                break;
            }
    }
    services.windows.Open(book, sheet);
}

std::shared_ptr<BookData> AddNewBook(Services& services, long sheet_count) {
    auto book = services.books.Add(services.books.NextNewBookName());
    for (long i = 0; i < sheet_count; ++i) services.books.AddSheet(*book, NextNewSheetName(*book), book->sheets.size());
    ShowNewBook(services, book);
    return book;
}

void CloseBook(Services& services, BookData& book) {
    services.windows.CloseBook(book);
    services.books.Close(book);
}

std::shared_ptr<SheetData> ActiveSheetOf(Services& services, const BookData& book) {
    if (auto w = services.windows.TopWindowOf(book); w && w->active_sheet) return w->active_sheet;
    for (const auto& s : book.sheets)
        if (s->visibility == host::xlSheetVisible) return s;
    return nullptr;
}

void ActivateSheet(Services& services, const std::shared_ptr<SheetData>& sheet) {
    CheckAlive(*sheet);
    if (sheet->visibility != host::xlSheetVisible)
        throw host::MethodFailed("Activate method of Worksheet class failed");
    auto w = services.windows.TopWindowOf(*sheet->book);
    if (!w) throw host::MethodFailed("Activate method of Worksheet class failed");
    services.windows.Activate(*w);
    if (w->active_sheet != sheet) WindowList::ShowSheet(*w, sheet);
}

std::shared_ptr<SheetData> InsertNewSheet(Services& services, BookData& book, size_t position) {
    auto sheet = services.books.AddSheet(book, NextNewSheetName(book), position);
    book.MarkChanged();
    if (auto w = services.windows.TopWindowOf(book)) WindowList::ShowSheet(*w, sheet);
    return sheet;
}

namespace {

// The sheet a window moves to when `gone` leaves: the next visible sheet to the right, else to the left.
std::shared_ptr<SheetData> Neighbour(const BookData& book, const SheetData& gone) {
    long at = book.IndexOf(gone) - 1;
    for (long i = at + 1; i < static_cast<long>(book.sheets.size()); ++i)
        if (book.sheets[i]->visibility == host::xlSheetVisible) return book.sheets[i];
    for (long i = at - 1; i >= 0; --i)
        if (book.sheets[i]->visibility == host::xlSheetVisible) return book.sheets[i];
    return nullptr;
}

// Carries format indexes of one book over to another, each record once. The cells of a sheet mostly share a few
// formats, so the last one carried over is kept at hand: a cell costs a comparison.
class StyleCarrier {
public:
    StyleCarrier(const StyleTable& from, StyleTable& to) : from_(from), to_(to) {}
    StyleIndex operator()(StyleIndex i) { return i == last_from_ ? last_to_ : Carry(i); }

private:
    StyleIndex Carry(StyleIndex i) {
        if (i >= carried_.size()) carried_.resize(i + 1);
        if (!carried_[i]) carried_[i] = to_.Intern(from_.Get(i));
        last_from_ = i;
        last_to_ = *carried_[i];
        return last_to_;
    }

    const StyleTable& from_;
    StyleTable& to_;
    std::vector<std::optional<StyleIndex>> carried_;
    StyleIndex last_from_ = std::numeric_limits<StyleIndex>::max();  // none yet
    StyleIndex last_to_ = kDefaultStyle;
};

}  // namespace

bool DeleteSheet(Services& services, const std::shared_ptr<SheetData>& sheet) {
    CheckAlive(*sheet);
    BookData& book = *sheet->book;
    if (sheet->visibility == host::xlSheetVisible && book.VisibleSheetCount() <= 1)
        throw host::MethodFailed("Delete method of Worksheet class failed");
    if (services.settings.display_alerts && !services.prompts.confirm_sheet_delete(*sheet)) return false;
    services.windows.SheetGone(*sheet, Neighbour(book, *sheet));
    std::erase_if(book.names, [&](const auto& n) {
        if (n->scope != sheet) return false;
        n->alive = false;
        return true;
    });
    std::erase(book.sheets, sheet);
    sheet->alive = false;
    book.MarkChanged();
    return true;
}

std::shared_ptr<SheetData> CopySheetInto(Services& services, const SheetData& source, BookData& book, size_t position) {
    std::string name = SheetNameTaken(book, source.name) ? CopySheetName(book, source.name) : source.name;
    auto copy = services.books.AddSheet(book, name, position);
    copy->visibility = source.visibility;
    copy->protect_contents = source.protect_contents;
    copy->password = source.password;
    // Format indexes belong to a book: a copy into another book carries the records over.
    const bool other_book = source.book != &book;
    StyleCarrier remap(source.book->styles, book.styles);
    // Formula slots belong to one cell each: the copy gets its own, showing the same results, and its array
    // formulas get blocks of their own. One pass over the cells copies them and does both and the formats.
    std::map<const ArrayFormula*, std::shared_ptr<ArrayFormula>> arrays;
    copy->cells = source.cells.CopyWith([&](int32_t, Cell& c) {
        if (c.formula) {
            c.formula = FormulaRef::Make(*c.formula);
            if (const auto& array = c.formula->array()) {
                auto& mine = arrays[array.get()];
                if (!mine) mine = std::make_shared<ArrayFormula>(*array);
                c.formula->set_array(mine);
            }
        }
        if (other_book) c.style = remap(c.style);
    });
    copy->rows = source.rows;
    copy->columns = source.columns;
    copy->standard_width = source.standard_width;
    copy->standard_height = source.standard_height;
    copy->comments = source.comments;
    copy->merges = source.merges;
    copy->rich_text = source.rich_text;
    copy->shapes_added = source.shapes_added;
    for (const auto& shape : source.shapes) copy->shapes.push_back(std::make_shared<ShapeData>(*shape));
    if (other_book) {
        for (auto& [k, r] : copy->rows) r.style = remap(r.style);
        for (auto& [k, r] : copy->columns) r.style = remap(r.style);
    }
    // Sheet-level names travel with the sheet; references to the source sheet now point at the copy.
    for (const auto& n : std::vector(source.book->names)) {
        if (n->scope.get() != &source) continue;
        auto target = n->target.get() == &source ? copy : n->target;
        DefineName(book, n->name, copy, target, n->areas, n->formula);
    }
    book.MarkChanged();
    if (copy->visibility == host::xlSheetVisible)
        if (auto w = services.windows.TopWindowOf(book)) WindowList::ShowSheet(*w, copy);
    return copy;
}

void RenameSheet(SheetData& sheet, const std::string& name) {
    CheckAlive(sheet);
    if (!IsValidSheetName(name) || SheetNameTaken(*sheet.book, name, &sheet)) throw host::ObjectDefined();
    sheet.name = name;
    sheet.book->MarkChanged();
}

void SetSheetVisibility(Services& services, const std::shared_ptr<SheetData>& sheet, long visibility) {
    CheckAlive(*sheet);
    if (visibility != host::xlSheetVisible && visibility != host::xlSheetHidden &&
        visibility != host::xlSheetVeryHidden)
        throw host::MethodFailed("Unable to set the Visible property of the Worksheet class");
    if (visibility == sheet->visibility) return;
    BookData& book = *sheet->book;
    if (sheet->visibility == host::xlSheetVisible) {
        if (book.VisibleSheetCount() <= 1)
            throw host::MethodFailed("Unable to set the Visible property of the Worksheet class");
        services.windows.SheetGone(*sheet, Neighbour(book, *sheet));
    }
    sheet->visibility = visibility;
    book.MarkChanged();
}

}  // namespace sim
