// Range members that copy and paste.
#include "host/constants.h"
#include "host/error.h"
#include "sim/book/clipboard_paste.h"
#include "sim/book/copy_paste.h"
#include "sim/book/range_object.h"

namespace sim {

// With a destination the cells go there at once and the clipboard stays as it was; without one the range goes
// on the clipboard and CutCopyMode becomes xlCopy.
void SimRange::Copy(host::Ref<host::Range> destination) {
    SheetData& sheet = Sheet();
    if (areas_.size() != 1) throw host::MethodFailed("This action won't work on multiple selections.");
    if (!destination) {
        services_->clipboard = Clipboard{sheet_, First()};
        services_->settings.cut_copy_mode = host::xlCopy;
        return;
    }
    auto target = std::dynamic_pointer_cast<SimRange>(destination);
    if (!target) throw host::MethodFailed("Copy method of Range class failed");
    SheetData& target_sheet = target->Sheet();
    CopiedBlock block = ReadBlock(*services_, sheet, First());
    PasteBlock(*services_, target_sheet, PasteArea(*services_, block, target->First()), block, host::xlPasteAll, false);
}

void SimRange::PasteSpecial(long paste, long operation, bool skip_blanks, bool transpose) {
    SheetData& sheet = Sheet();
    if (operation != host::xlPasteSpecialOperationNone || transpose)
        throw host::MethodFailed("PasteSpecial method of Range class failed");
    Area pasted = PasteClipboard(*services_, sheet, areas_, paste, skip_blanks, "PasteSpecial method of Range class");
    // The host leaves the pasted cells selected when they are on the active sheet.
    if (auto w = services_->windows.Active(); w && w->active_sheet.get() == &sheet) {
        SheetView& view = w->View(sheet);
        view.selection = {pasted};
        view.active_cell = {pasted.top, pasted.left};
    }
}

}  // namespace sim
