#include "sim/book/comment_objects.h"

#include "host/error.h"
#include "sim/book/book_data.h"
#include "sim/book/book_operations.h"

namespace sim {

void CheckCommentsEditable(const SheetData& sheet, const char* member) {
    if (sheet.protect_contents) throw host::MethodFailed(std::string(member) + " failed: the sheet is protected");
}

CommentData& SimComment::Data() const {
    CheckAlive(*sheet_);
    auto it = sheet_->comments.find(cell_);
    if (it == sheet_->comments.end()) throw host::MethodFailed("Application-defined or object-defined error");
    return it->second;
}

CommentData& SimComment::Editable(const char* member) const {
    CommentData& data = Data();
    CheckCommentsEditable(*sheet_, member);
    sheet_->book->MarkChanged();
    return data;
}

std::string SimComment::Text() { return Data().text; }

void SimComment::SetText(const std::string& text) { Editable("Text method of Comment class").text = text; }

bool SimComment::AutoSize() { return Data().auto_size; }

void SimComment::SetAutoSize(bool on) { Editable("AutoSize property of TextFrame class").auto_size = on; }

bool SimComment::Visible() { return Data().visible; }

void SimComment::SetVisible(bool on) { Editable("Visible property of Comment class").visible = on; }

void SimComment::Delete() {
    Editable("Delete method of Comment class");
    sheet_->comments.erase(cell_);
}

}  // namespace sim
