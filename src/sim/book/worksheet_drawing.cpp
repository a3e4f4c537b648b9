// Worksheet members for drawing objects, pasting the clipboard and the standard row and column sizes.
#include "host/constants.h"
#include "host/error.h"
#include "sim/book/book_operations.h"
#include "sim/book/clipboard_paste.h"
#include "sim/book/range_object.h"
#include "sim/book/shape_objects.h"
#include "sim/book/sheet_geometry.h"
#include "sim/book/worksheet_object.h"

namespace sim {

host::Ref<host::Shapes> SimWorksheet::Shapes() {
    Sheet();
    return std::make_shared<SimShapes>(services_, sheet_);
}

// Pastes everything at the destination, or at the selection when the sheet is active; the pasted cells
// become the selection there.
void SimWorksheet::Paste(host::Ref<host::Range> destination) {
    SheetData& sheet = Sheet();
    const char* member = "Paste method of Worksheet class";
    auto w = services_->windows.Active();
    bool active = w && w->active_sheet == sheet_;
    std::shared_ptr<SheetData> target_sheet = sheet_;
    std::vector<Area> target;
    if (destination) {
        auto range = std::dynamic_pointer_cast<SimRange>(destination);
        if (!range) throw host::MethodFailed(std::string(member) + " failed");
        target_sheet = range->SheetPtr();
        target = range->AreaList();
    } else {
        if (!active) throw host::MethodFailed(std::string(member) + " failed");
        target = w->View(sheet).selection;
    }
    CheckAlive(*target_sheet);
    Area pasted = PasteClipboard(*services_, *target_sheet, target, host::xlPasteAll, false, member);
    if (w && w->active_sheet == target_sheet) {
        SheetView& view = w->View(*target_sheet);
        view.selection = {pasted};
        view.active_cell = {pasted.top, pasted.left};
    }
}

double SimWorksheet::StandardWidth() { return Sheet().standard_width; }

double SimWorksheet::StandardHeight() { return Sheet().standard_height; }

}  // namespace sim
