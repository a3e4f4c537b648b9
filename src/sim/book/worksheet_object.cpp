#include "sim/book/worksheet_object.h"

#include "host/error.h"
#include "sim/book/a1_reference.h"
#include "sim/book/book_objects.h"
#include "sim/book/book_operations.h"
#include "sim/book/defined_names.h"
#include "sim/book/range_object.h"
#include "sim/book/special_cells.h"

namespace sim {

SimWorksheet::SimWorksheet(ServicesRef services, std::shared_ptr<SheetData> sheet)
    : services_(std::move(services)), sheet_(std::move(sheet)) {}

SheetData& SimWorksheet::Sheet() const {
    CheckAlive(*sheet_);
    return *sheet_;
}

std::string SimWorksheet::Name() { return Sheet().name; }

void SimWorksheet::SetName(const std::string& name) { RenameSheet(Sheet(), name); }

long SimWorksheet::Index() { return Sheet().book->IndexOf(*sheet_); }

host::Ref<host::Workbook> SimWorksheet::Parent() { return MakeWorkbook(services_, BookOf(*services_, Sheet())); }

host::Ref<host::Range> SimWorksheet::Cells() {
    Sheet();
    GridSize g = services_->settings.Grid();
    return MakeRange(services_, sheet_, {Area{1, 1, g.rows, g.columns}});
}

host::Ref<host::Range> SimWorksheet::Cells(long row, long column) {
    Sheet();
    GridSize g = services_->settings.Grid();
    if (row < 1 || column < 1 || row > g.rows || column > g.columns)
        throw host::MethodFailed("Application-defined or object-defined error");
    return MakeRange(services_, sheet_, {Area::Cell(static_cast<int32_t>(row), static_cast<int32_t>(column))});
}

host::Ref<host::Range> SimWorksheet::Range(const std::string& address) {
    SheetData& sheet = Sheet();
    GridSize g = services_->settings.Grid();
    std::vector<Area> areas;
    bool parsed = true;
    for (const std::string& part : SplitTopLevel(address)) {
        auto a = ParseArea(part, g);
        if (!a) {
            parsed = false;
            break;
        }
        areas.push_back(*a);
    }
    if (parsed && !areas.empty()) return MakeRange(services_, sheet_, areas);
    // A defined name that refers to cells of this sheet.
    if (auto n = FindName(*sheet.book, address, &sheet); n && n->IsRange() && n->target == sheet_ && n->target->alive)
        return MakeRange(services_, sheet_, n->areas);
    throw host::MethodFailed("Method 'Range' of object '_Worksheet' failed");
}

host::Ref<host::Range> SimWorksheet::Range(host::Ref<host::Range> cell1, host::Ref<host::Range> cell2) {
    Sheet();
    auto a = std::dynamic_pointer_cast<SimRange>(cell1);
    auto b = std::dynamic_pointer_cast<SimRange>(cell2);
    if (!a || !b || a->SheetPtr() != sheet_ || b->SheetPtr() != sheet_)
        throw host::MethodFailed("Method 'Range' of object '_Worksheet' failed");
    const Area& x = a->AreaList().front();
    const Area& y = b->AreaList().front();
    return MakeRange(services_, sheet_,
                     {Area{std::min(x.top, y.top), std::min(x.left, y.left), std::max(x.bottom, y.bottom),
                           std::max(x.right, y.right)}});
}

host::Ref<host::Range> SimWorksheet::Rows(long row) {
    Sheet();
    GridSize g = services_->settings.Grid();
    if (row < 1 || row > g.rows) throw host::MethodFailed("Application-defined or object-defined error");
    return MakeRange(services_, sheet_, {Area{static_cast<int32_t>(row), 1, static_cast<int32_t>(row), g.columns}});
}

host::Ref<host::Range> SimWorksheet::Columns(long column) {
    Sheet();
    GridSize g = services_->settings.Grid();
    if (column < 1 || column > g.columns) throw host::MethodFailed("Application-defined or object-defined error");
    return MakeRange(services_, sheet_, {Area{1, static_cast<int32_t>(column), g.rows, static_cast<int32_t>(column)}});
}

host::Ref<host::Range> SimWorksheet::UsedRange() {
    auto used = UsedArea(Sheet());
    return MakeRange(services_, sheet_, {used ? *used : Area::Cell(1, 1)});
}

void SimWorksheet::Activate() { ActivateSheet(*services_, sheet_); }

void SimWorksheet::Select(bool replace) {
    Sheet();
    if (replace) {
        ActivateSheet(*services_, sheet_);
        return;
    }
    if (sheet_->visibility != host::xlSheetVisible) throw host::MethodFailed("Select method of Worksheet class failed");
    auto w = services_->windows.TopWindowOf(*sheet_->book);
    if (!w) throw host::MethodFailed("Select method of Worksheet class failed");
    for (const auto& s : w->selected_sheets)
        if (s == sheet_) return;
    w->selected_sheets.push_back(sheet_);
}

void SimWorksheet::Delete() { DeleteSheet(*services_, sheet_); }

void SimWorksheet::Copy(host::Ref<host::Worksheet> before, host::Ref<host::Worksheet> after) {
    SheetData& sheet = Sheet();
    auto anchor = std::dynamic_pointer_cast<SimWorksheet>(before ? before : after);
    if (!anchor) {
        if (before || after) throw host::MethodFailed("Copy method of Worksheet class failed");
        // Into a new book of its own, which becomes the active book.
        auto book = services_->books.Add(services_->books.NextNewBookName());
        auto copy = CopySheetInto(*services_, sheet, *book, 0);
        book->sheet_counter = 1;
        book->saved = true;
        ShowNewBook(*services_, book);
        return;
    }
    SheetData& target = anchor->Sheet();
    BookData& book = *target.book;
    size_t position = static_cast<size_t>(book.IndexOf(target)) - (before ? 1 : 0);
    auto copy = CopySheetInto(*services_, sheet, book, position);
    if (copy->visibility == host::xlSheetVisible) ActivateSheet(*services_, copy);
}

long SimWorksheet::Visible() { return Sheet().visibility; }

void SimWorksheet::SetVisible(long visibility) { SetSheetVisibility(*services_, sheet_, visibility); }

bool SimWorksheet::ProtectContents() { return Sheet().protect_contents; }

void SimWorksheet::Protect(const std::string& password) {
    SheetData& sheet = Sheet();
    if (sheet.protect_contents) return;  // protecting again keeps the first password
    sheet.protect_contents = true;
    sheet.password = password;
    sheet.book->MarkChanged();
}

void SimWorksheet::Unprotect(std::optional<std::string> password) {
    SheetData& sheet = Sheet();
    if (!sheet.protect_contents) return;
    if (!sheet.password.empty() && password.value_or("") != sheet.password)
        throw host::MethodFailed("The password you supplied is not correct. Verify that the CAPS LOCK key is off and "
                                 "be sure to use the correct capitalization.");
    sheet.protect_contents = false;
    sheet.password.clear();
    sheet.book->MarkChanged();
}

bool SimWorksheet::FilterMode() { return Sheet().filter_mode; }

void SimWorksheet::ShowAllData() {
    SheetData& sheet = Sheet();
    if (!sheet.filter_mode) throw host::MethodFailed("ShowAllData method of Worksheet class failed");
    sheet.filter_mode = false;
}

host::Ref<host::Names> SimWorksheet::Names() { return MakeNames(services_, BookOf(*services_, Sheet()), sheet_); }

}  // namespace sim
