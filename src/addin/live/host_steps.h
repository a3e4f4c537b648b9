// Small guarded steps the live comparison repeats: activating a book, selecting a sheet or a range, reading
// addresses. Each step swallows the host's error (the command skips the step and goes on) and says whether it ran.
#pragma once

#include <string>
#include <vector>

#include "addin/shell/context.h"
#include "addin/shell/guard.h"
#include "host/error.h"
#include "host/range.h"

namespace addin {

// Line break of every message the add-in shows.
inline constexpr const char* kLineBreak = "\r\n";
std::string JoinLines(const std::vector<std::string>& lines);

bool ActivateWorkbook(Context& ctx, const std::string& book_name);
// Selects a worksheet of the active workbook by name.
bool SelectSheet(Context& ctx, const std::string& sheet_name);
bool SelectRange(host::Ref<host::Range> range);
// Selects a cell of the active sheet by address ("A1").
bool SelectCellOfActiveSheet(Context& ctx, const std::string& address);

// The union of ranges of one sheet; the host's Union wants at least two, so a single range is taken as it is.
host::Ref<host::Range> UnionOf(Context& ctx, const std::vector<host::Ref<host::Range>>& parts);

// Addresses in A1 form: relative ("C3", "C3:D10") and absolute ("$C$3").
std::string RelativeAddress(host::Ref<host::Range> range);
std::string AbsoluteAddress(host::Ref<host::Range> range);
// Relative address of the first cell of a range ("C3" for C3:D10); empty when unreadable.
std::string FirstCellAddress(host::Ref<host::Range> range);

// The prefix of an external reference as the add-in writes it, always in quotes and with inner apostrophes
// doubled as the host writes them: "'[Book1.xlsx]Sheet1'!", "'[Book1.xlsx]O''Brien'!".
std::string ExternalPrefix(const std::string& book, const std::string& sheet);

// The text after the last path separator of the host (all of it when there is none).
std::string FileNamePart(Context& ctx, const std::string& path);
// The folder part of a book's full name: everything before the book's name, the final separator included;
// empty when the name does not occur in the full name (a book never saved).
std::string FolderPart(const std::string& full_name, const std::string& book_name);

// The active workbook's name and full name, the active sheet's name; empty when unreadable.
std::string ActiveWorkbookName(Context& ctx);
std::string ActiveWorkbookFullName(Context& ctx);
std::string ActiveSheetName(Context& ctx);

// Adds a workbook with the given number of sheets: Application.SheetsInNewWorkbook is set for the addition
// and put back however it ends. nullptr when the host adds none.
host::Ref<host::Workbook> AddWorkbookWithSheets(Context& ctx, long sheets);

// Saves Application.ReferenceStyle and sets A1 while formula texts are written; restores it when destroyed,
// whatever ended the scope (restoring never throws).
class A1ReferenceStyle {
public:
    explicit A1ReferenceStyle(Context& ctx);
    ~A1ReferenceStyle();
    A1ReferenceStyle(const A1ReferenceStyle&) = delete;
    A1ReferenceStyle& operator=(const A1ReferenceStyle&) = delete;
    void Restore() noexcept;

private:
    Context& ctx_;
    long saved_ = 0;
    bool have_saved_ = false;
    bool restored_ = false;
};

}  // namespace addin
