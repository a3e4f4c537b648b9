// The services of the embedded host. The host objects handed to the add-in are thin handles that reach the
// data and the services through this one shared structure; each service keeps to its own job.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sim/app/app_services.h"
#include "sim/app/settings.h"
#include "sim/app/window_list.h"
#include "sim/book/book_file_service.h"
#include "sim/book/book_store.h"
#include "sim/book/clipboard.h"
#include "sim/book/formula_hooks.h"
#include "sim/book/special_cell_finder.h"

namespace sim {

namespace format {
struct ConditionalFormatStore;  // sim/format/conditional_formats.h
}

// Questions the host would put to its user. Tests and the user service replace the answers.
struct HostPrompts {
    // Deleting a sheet with alerts on: true when the user agrees.
    std::function<bool(const SheetData&)> confirm_sheet_delete = [](const SheetData&) { return true; };
    // Closing a changed book with alerts on: vbYes (save), vbNo (discard) or vbCancel (keep it open).
    std::function<long(const BookData&)> confirm_close = [](const BookData&) { return 7L; };
    // Saving a book that has no file yet: the path the user gives, or nothing when cancelled.
    std::function<std::optional<std::string>(const BookData&)> ask_save_path = [](const BookData&) {
        return std::optional<std::string>();
    };
};

struct Services {
    Settings settings;
    BookStore books;
    WindowList windows;
    std::unique_ptr<FormulaEngine> formulas = MakeFormulaEngine(*this);
    std::shared_ptr<BookFileService> files;  // null until the file service is installed
    HostPrompts prompts;
    // What Range.Copy put on the clipboard; it counts while settings.cut_copy_mode is not 0.
    Clipboard clipboard;
    // SpecialCells types that other services answer (xlCellTypeAllFormatConditions ...), by type.
    std::map<long, SpecialCellFinder> special_cell_finders;
    // Conditional formats of every sheet (sim/format), made on first use.
    std::shared_ptr<format::ConditionalFormatStore> conditional_formats;
    // The user, forms, platform services, command bars, prompts and add-ins (sim/app/app_services.h).
    std::unique_ptr<AppServices> app = std::make_unique<AppServices>();
};

using ServicesRef = std::shared_ptr<Services>;

}  // namespace sim
