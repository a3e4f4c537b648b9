#include "addin/live/host_steps.h"

#include "addin/shell/guard.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/reference_text.h"
#include "host/text.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += kLineBreak;
        out += lines[i];
    }
    return out;
}

bool ActivateWorkbook(Context& ctx, const std::string& book_name) {
    return Quietly([&] { ctx.xlApp->Workbooks()->Item(book_name)->Activate(); });
}

bool SelectSheet(Context& ctx, const std::string& sheet_name) {
    return Quietly([&] { Obj(ctx.xlApp->ActiveWorkbook())->Sheets()->Item(sheet_name)->Select(); });
}

bool SelectRange(host::Ref<host::Range> range) {
    if (!range) return false;
    return Quietly([&] { range->Select(); });
}

bool SelectCellOfActiveSheet(Context& ctx, const std::string& address) {
    return Quietly([&] { Obj(ctx.xlApp->ActiveSheet())->Range(address)->Select(); });
}

host::Ref<host::Range> UnionOf(Context& ctx, const std::vector<host::Ref<host::Range>>& parts) {
    if (parts.empty()) throw host::MethodFailed("Union needs a range");
    if (parts.size() == 1) return parts.front();
    return ctx.xlApp->Union(parts);
}

namespace {
std::string AddressOf(host::Ref<host::Range> range, bool absolute) {
    if (!range) return {};
    host::AddressOptions options;
    options.row_absolute = absolute;
    options.column_absolute = absolute;
    std::string address;
    Quietly([&] { address = range->Address(options); });
    return address;
}
}  // namespace

std::string RelativeAddress(host::Ref<host::Range> range) { return AddressOf(range, false); }

std::string AbsoluteAddress(host::Ref<host::Range> range) { return AddressOf(range, true); }

std::string FirstCellAddress(host::Ref<host::Range> range) {
    if (!range) return {};
    host::Ref<host::Range> first;
    if (!Quietly([&] { first = Obj(range->Cells(1, 1)); })) return {};
    return RelativeAddress(first);
}

std::string ExternalPrefix(const std::string& book, const std::string& sheet) {
    std::string prefix = host::reference::SheetPrefix(sheet, book);
    if (prefix.front() == '\'') return prefix;
    // Quotes are optional here and nothing inside needs doubling: the host reads the quoted form as well.
    prefix.pop_back();
    return "'" + prefix + "'!";
}

std::string FileNamePart(Context& ctx, const std::string& path) {
    std::string separator = "\\";
    Quietly([&] { separator = ctx.xlApp->PathSeparator(); });
    auto at = path.rfind(separator);
    if (separator.empty() || at == std::string::npos) return path;
    return path.substr(at + separator.size());
}

std::string FolderPart(const std::string& full_name, const std::string& book_name) {
    if (book_name.empty()) return {};
    long at = host::text::InStrRev(full_name, book_name);
    if (at <= 0) return {};
    return host::text::Left(full_name, at - 1);
}

std::string ActiveWorkbookName(Context& ctx) {
    std::string name;
    Quietly([&] { name = Obj(ctx.xlApp->ActiveWorkbook())->Name(); });
    return name;
}

std::string ActiveWorkbookFullName(Context& ctx) {
    std::string name;
    Quietly([&] { name = Obj(ctx.xlApp->ActiveWorkbook())->FullName(); });
    return name;
}

std::string ActiveSheetName(Context& ctx) {
    std::string name;
    Quietly([&] { name = Obj(ctx.xlApp->ActiveSheet())->Name(); });
    return name;
}

A1ReferenceStyle::A1ReferenceStyle(Context& ctx) : ctx_(ctx) {
    if (auto style = ReadToRestore([&] { return ctx_.xlApp->ReferenceStyle(); })) {
        saved_ = *style;
        have_saved_ = true;
    }
    Quietly([&] { ctx_.xlApp->SetReferenceStyle(host::xlA1); });
}

host::Ref<host::Workbook> AddWorkbookWithSheets(Context& ctx, long sheets) {
    auto saved = ReadToRestore([&] { return ctx.xlApp->SheetsInNewWorkbook(); });
    Quietly([&] { ctx.xlApp->SetSheetsInNewWorkbook(sheets); });
    OnScopeExit restore([&] {
        if (saved) ctx.xlApp->SetSheetsInNewWorkbook(*saved);
    });
    host::Ref<host::Workbook> book;
    Quietly([&] { book = Obj(ctx.xlApp->Workbooks()->Add()); });
    return book;
}

A1ReferenceStyle::~A1ReferenceStyle() { Restore(); }

void A1ReferenceStyle::Restore() noexcept {
    if (restored_) return;
    restored_ = true;
    if (have_saved_) Restoring([&] { ctx_.xlApp->SetReferenceStyle(saved_); });
}

}  // namespace addin
