// Range members for cell comments.
#include "host/error.h"
#include "sim/book/book_data.h"
#include "sim/book/comment_objects.h"
#include "sim/book/range_object.h"

namespace sim {

host::Ref<host::Comment> SimRange::Comment() {
    SheetData& sheet = Sheet();
    CellPos cell{First().top, First().left};
    if (!sheet.comments.contains(cell)) return nullptr;
    return std::make_shared<SimComment>(services_, sheet_, cell);
}

// The host adds a comment to one cell only, and refuses a cell that already has one.
host::Ref<host::Comment> SimRange::AddComment(const std::string& text) {
    SheetData& sheet = Sheet();
    CellPos cell{First().top, First().left};
    if (areas_.size() != 1 || !First().IsCell() || sheet.comments.contains(cell))
        throw host::MethodFailed("Application-defined or object-defined error");
    CheckCommentsEditable(sheet, "AddComment method of Range class");
    sheet.comments[cell] = CommentData{text};
    sheet.book->MarkChanged();
    return std::make_shared<SimComment>(services_, sheet_, cell);
}

void SimRange::ClearComments() {
    SheetData& sheet = Sheet();
    bool any = false;
    for (const Area& a : areas_)
        for (auto it = sheet.comments.lower_bound({a.top, 0}); it != sheet.comments.end() && it->first.row <= a.bottom;
             ++it)
            any = any || a.Contains(it->first.row, it->first.column);
    if (!any) return;
    CheckCommentsEditable(sheet, "ClearComments method of Range class");
    for (const Area& a : areas_)
        for (auto it = sheet.comments.lower_bound({a.top, 0}); it != sheet.comments.end() && it->first.row <= a.bottom;)
            it = a.Contains(it->first.row, it->first.column) ? sheet.comments.erase(it) : std::next(it);
    sheet.book->MarkChanged();
}

}  // namespace sim
