#include "addin/books/working_copies.h"

#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/platform.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr const char* kOpenTitle = "[ZVK] ブックオープン ";
constexpr const char* kErrorTitle = "[ZVK] エラー発生 ";
// A copy of the sheets gets a new name from the host each time; this bounds the search for one that clashes
// with neither compared book.
constexpr int kSheetCopyTries = 100;

bool IsOneOf(std::int16_t value, std::initializer_list<std::int16_t> set) {
    for (auto v : set)
        if (v == value) return true;
    return false;
}

std::string Separator(Context& ctx) {
    std::string separator = "\\";
    Quietly([&] { separator = ctx.xlApp->PathSeparator(); });
    return separator;
}

// The working folder and, where missing, the folders above it (a machine without a documents folder, as
// servers often are). Failures are skipped: the copy that follows reports them.
void CreateFolderWithParents(Context& ctx, const std::string& folder) {
    const std::string separator = Separator(ctx);
    bool exists = true;
    Quietly([&] { exists = ctx.platform->FolderExists(folder); });
    if (exists || folder.empty()) return;
    auto at = folder.rfind(separator);
    if (at != std::string::npos && at > 0) CreateFolderWithParents(ctx, folder.substr(0, at));
    Quietly([&] { ctx.platform->CreateFolder(folder); });
}

std::string Abandon(Context& ctx) {
    ShowMessage(ctx, "ブックのオープン処理を中止します　", host::vbOKOnly, kOpenTitle);
    return "NG";
}

// Copies every sheet of the active book into a new book whose host-given name clashes with neither compared
// book's name, and saves it under target.
void CopySheetsToNewBook(Context& ctx, ErrorState& err, const std::string& target) {
    const auto& slots = ctx.state.slots;
    for (int attempt = 0; attempt < kSheetCopyTries; ++attempt) {
        if (!Try(err, [&] { Obj(Obj(ctx.xlApp->ActiveWorkbook())->Sheets())->Copy(); })) break;
        const std::string name = ActiveWorkbookName(ctx);
        if (slots.Get(slot::kStartFileName).find(name) == std::string::npos &&
            slots.Get(slot::kPartnerFileName).find(name) == std::string::npos)
            break;
        Try(err, [&] { Obj(ctx.xlApp->ActiveWorkbook())->Close(false); });
    }
    if (!Try(err, [&] { Obj(ctx.xlApp->ActiveWorkbook())->SaveAs(target); }))
        Quietly([&] { Obj(ctx.xlApp->ActiveWorkbook())->Close(false); });
}

}  // namespace

std::string WorkingFolder(Context& ctx) {
    std::string documents;
    Quietly([&] { documents = ctx.platform->DocumentsFolder(); });
    return documents + Separator(ctx) + kWorkingFolderName;
}

std::string WorkingCopyFileName(std::int16_t book_number, std::int16_t kind) {
    const bool first = book_number == 1;
    if (kind == 1) return first ? "tmp1_quorlex.xls" : "tmp2_quorlex.xls";
    return first ? "copy1_quorlex.xls" : "copy2_quorlex.xls";
}

std::string MakeWorkingCopy(Context& ctx, const std::string& source_path, std::int16_t book_number, std::int16_t kind) {
    auto& app = ctx.xlApp;
    const auto& slots = ctx.state.slots;
    const std::string folder = WorkingFolder(ctx);
    CreateFolderWithParents(ctx, folder);
    const std::string file_name = WorkingCopyFileName(book_number, kind);
    const std::string target = folder + Separator(ctx) + file_name;
    Quietly([&] { app->SetDisplayAlerts(false); });

    // A copy of an earlier run that is still open is closed without a question.
    if (FindOpenBook(ctx, target) == kBookOpenSameFile) {
        Quietly([&] {
            auto book = Obj(app->Workbooks()->Item(file_name));
            book->SetSaved(true);
            book->Close();
        });
    }

    // The copy must hold the chosen file's values. When a namesake from another folder is open, the active book
    // is that namesake, not the chosen file: the file itself is copied, and a failed file copy is not replaced
    // by a copy of the wrong book.
    const bool namesake_open = FindOpenBook(ctx, source_path) == kBookOpenNamesake;
    ErrorState err;
    bool copied = false;
    if (namesake_open || slots.Get(slot::kPartnerFileName) == slots.Get(slot::kStartFileName)) {
        copied = Try(err, [&] { ctx.platform->CopyFile(source_path, target); });
        if (!copied && !namesake_open) err.Clear();
    }
    if (!copied && !err.Pending()) CopySheetsToNewBook(ctx, err, target);

    if (err.Pending()) {
        ShowMessage(ctx, std::to_string(err.number) + " : " + err.description, host::vbOKOnly, kErrorTitle);
        return {};
    }

    Quietly([&] { app->SetDisplayAlerts(true); });
    Quietly([&] { app->SetEnableEvents(false); });
    // Events stay off while the copy opens, so that code in the copied book does not run.
    bool opened = Quietly([&] { app->Workbooks()->Open(target, 0); });
    Quietly([&] { app->SetEnableEvents(true); });
    if (!opened) return {};

    Quietly([&] { Obj(app->Workbooks()->Item(file_name))->SaveAs(target, host::xlNormal); });
    if (!Quietly([&] { Obj(app->Workbooks()->Item(file_name))->Activate(); })) return {};
    if (!Quietly([&] { Obj(Obj(app->ActiveWorkbook())->ActiveSheet())->Activate(); })) return {};
    return target;
}

std::string OpenComparisonBook(Context& ctx, std::int16_t mode, std::int16_t book_number) {
    auto& slots = ctx.state.slots;
    const bool first = book_number == 1;
    const std::string path = slots.Get(first ? slot::kStartFullName : slot::kPartnerFullName);
    const std::string name = slots.Get(first ? slot::kStartFileName : slot::kPartnerFileName);
    const std::uint8_t state = FindOpenBook(ctx, path);

    const std::string& compare_kind = slots.Get(slot::kCompareKind);
    const bool copy_needed = (!first && IsOneOf(mode, {3, 4, 5}) && state == kBookOpenNamesake) ||
                             (IsOneOf(mode, {7, 8, 9, 10, 20, 30}) &&
                              slots.Get(slot::kPartnerFileName) == slots.Get(slot::kStartFileName)) ||
                             compare_kind == "1" || compare_kind == "2" || IsOneOf(mode, {8, 9});
    slots.Set(slot::kWorkingCopies, copy_needed ? "1" : "0");

    ErrorState err;
    switch (state) {
    case kBookOpenSameFile:
    case kWindowSameCaption:
    case kWindowOfBook:
        Try(err, [&] { Obj(ctx.xlApp->Workbooks()->Item(name))->Activate(); });
        break;
    case kBookOpenNamesake:
        // Two books of one name cannot be open together; the live book comparison refuses the pair.
        if (mode == 6) {
            ShowMessage(ctx, "異なる名前のブックを指定して下さい ", host::vbOKOnly, kOpenTitle);
            return Abandon(ctx);
        }
        break;
    case kBookFileNotOpen:
        Try(err, [&] { ctx.xlApp->Workbooks()->Open(path, 0); });
        break;
    default:
        return Abandon(ctx);
    }
    if (err.Pending()) {
        ShowMessage(ctx, err.description, host::vbOKOnly, kErrorTitle);
        return Abandon(ctx);
    }

    Try(err, [&] { Obj(ctx.xlApp->Workbooks()->Item(name))->Activate(); });
    const int full_slot = first ? slot::kOpenedStartFullName : slot::kOpenedPartnerFullName;
    const int name_slot = first ? slot::kOpenedStartName : slot::kOpenedPartnerName;
    const int sheet_slot = first ? slot::kOpenedStartSheet : slot::kOpenedPartnerSheet;
    slots.Set(full_slot, ActiveWorkbookFullName(ctx));
    slots.Set(name_slot, ActiveWorkbookName(ctx));
    if (slots.Get(slot::kWorkingCopies) != "1") return "OK";

    const std::int16_t kind = mode == 8 ? 2 : 1;
    const std::string copy_path = MakeWorkingCopy(ctx, path, book_number, kind);
    if (copy_path.empty()) return Abandon(ctx);
    const std::string copy_name = FileNamePart(ctx, copy_path);
    if (err.Pending()) return Abandon(ctx);
    slots.Set(full_slot, copy_path);
    slots.Set(name_slot, copy_name);
    if (IsOneOf(mode, {10, 20, 30})) {
        ActivateWorkbook(ctx, copy_name);
        const std::string sheet = slots.Get(first ? slot::kStartSheet : slot::kPartnerSheet);
        SelectSheet(ctx, sheet);
        slots.Set(sheet_slot, sheet);
    }
    if (FindOpenBook(ctx, copy_path) != kBookNotFound) return "OK";
    return Abandon(ctx);
}

}  // namespace addin
