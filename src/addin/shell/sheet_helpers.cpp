#include "addin/shell/sheet_helpers.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/drawing.h"
#include "host/range.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

std::string ProgressText(long percent, long width) {
    long filled = static_cast<long>(std::floor(static_cast<double>(percent) / 100.0 * static_cast<double>(width)));
    if (filled < 0) filled = 0;
    if (filled > width) filled = width;
    std::string text = "処理中 ";
    for (long i = 0; i < filled; ++i) text += "■";
    for (long i = filled; i < width; ++i) text += "□";
    return text + " " + std::to_string(percent) + "％";
}

void ShowProgress(Context& ctx, long percent, long width) {
    Quietly([&] { ctx.xlApp->SetDisplayStatusBar(true); });
    Quietly([&] { ctx.xlApp->SetStatusBar(ProgressText(percent, width)); });
}

std::int16_t ConfirmUnprotect(Context& ctx) {
    host::Ref<host::Worksheet> sheet;
    bool is_protected = false;
    Quietly([&] {
        sheet = ctx.xlApp->ActiveSheet();
        is_protected = Obj(sheet)->ProtectContents();
    });
    if (!sheet || !is_protected) return kNotProtected;
    std::string name;
    Quietly([&] { name = sheet->Name(); });
    long answer = ShowMessage(ctx, "　シート ＜ " + name + " ＞ は \r\n\r\n　シート保護 されています。解除しますか？ ",
                              host::vbOKCancel, kUnprotectTitle);
    if (answer != host::vbOK) return kUnprotectDeclined;
    Quietly([&] { sheet->Unprotect(); });
    bool still = true;
    Quietly([&] { still = sheet->ProtectContents(); });
    return still ? kStillProtected : kUnprotected;
}

std::uint8_t FindOpenBook(Context& ctx, const std::string& text) {
    if (text.empty()) return kBookNotFound;
    std::string separator = "\\";
    Quietly([&] { separator = ctx.xlApp->PathSeparator(); });
    if (text.find(separator) != std::string::npos) {
        bool exists = false;
        Quietly([&] { exists = ctx.platform->FileExists(text); });
        if (!exists) return kBookNotFound;
        std::string file_name;
        if (!Quietly([&] { file_name = ctx.platform->FileNameOf(text); })) return kBookNotFound;
        std::uint8_t result = kBookFileNotOpen;
        Quietly([&] {
            auto books = ctx.xlApp->Workbooks();
            long n = books->Count();
            for (long i = 1; i <= n; ++i) {
                auto book = books->Item(i);
                if (book->Name() == file_name) {
                    result = book->FullName() == text ? kBookOpenSameFile : kBookOpenNamesake;
                    return;
                }
            }
        });
        return result;
    }
    std::uint8_t result = kBookNotFound;
    Quietly([&] {
        auto windows = ctx.xlApp->Windows();
        long n = windows->Count();
        for (long i = 1; i <= n; ++i) {
            std::string caption = windows->Item(i)->Caption();
            if (caption == text) {
                result = kWindowSameCaption;
                return;
            }
            auto colon = caption.rfind(':');
            if (colon == std::string::npos) {
                result = kWindowOtherName;
            } else if (caption.substr(0, colon) == text) {
                result = kWindowOfBook;
                return;
            }
        }
    });
    return result;
}

long ClearMarkComments(Context& ctx, std::int16_t keep_first) {
    host::Ref<host::Range> commented;
    if (!Quietly([&] { commented = Obj(ctx.xlApp->ActiveSheet())->Cells()->SpecialCells(host::xlCellTypeComments); }) ||
        !commented)
        return 0;
    long count = 0;
    std::vector<host::Ref<host::Range>> cells;
    Quietly([&] {
        for (auto& area : commented->Areas()) {
            long rows = area->RowsCount(), columns = area->ColumnsCount();
            for (long r = 1; r <= rows; ++r)
                for (long c = 1; c <= columns; ++c) cells.push_back(area->Cells(r, c));
        }
    });
    for (auto& cell : cells) {
        std::string text;
        if (!Quietly([&] { text = Obj(cell->Comment())->Text(); })) continue;
        if (text.rfind(kMarkCommentPrefix, 0) != 0) continue;
        ++count;
        if (keep_first == 0 || count > 1) {
            Quietly([&] { cell->ClearComments(); });
            Quietly([&] {
                auto value = cell->Value();
                if (value.IsText() && value.Text().find(kSheetRangeNameStem) != std::string::npos)
                    cell->ClearContents();
            });
        }
    }
    return count;
}

namespace {

// A text that holds a number, blanks around it allowed, as the host's numeric conversion reads it.
std::optional<double> NumberOfText(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    size_t last = text.find_last_not_of(' ');
    double n = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, n);
    if (ec != std::errc() || stop != end || !std::isfinite(n)) return std::nullopt;
    return n;
}

}  // namespace

std::int16_t ReportSheetVersion(Context& ctx) {
    auto sheet = Obj(ctx.xlApp->ActiveSheet());
    auto marker = Obj(sheet->Range("D1"))->Value();
    if (!(marker.IsText() && marker.Text() == kReportMarker)) return 0;
    // The integer value of E1 as the host converts it: a number text is read, other text does not convert,
    // and a value outside the 16-bit range overflows. Each fails as a host step fails.
    auto version = Obj(sheet->Range("E1"))->Value();
    double number = 0;
    if (version.IsNumber()) {
        number = version.Number();
    } else if (version.IsText()) {
        auto typed = NumberOfText(version.Text());
        if (!typed) throw host::TypeMismatch();
        number = *typed;
    } else if (version.IsEmpty()) {
        number = 0;
    } else {
        throw host::TypeMismatch();
    }
    const double whole = std::nearbyint(number);
    if (!(whole >= -32768 && whole <= 32767)) throw host::Overflow();
    return static_cast<std::int16_t>(whole);
}

std::uint8_t ThreeTableWindowCheck(Context& ctx) {
    // The windows that are not minimised: all of the host's, and those of the active workbook.
    long all = 0, own = 0;
    Quietly([&] {
        auto windows = ctx.xlApp->Windows();
        auto active_book = Obj(ctx.xlApp->ActiveWorkbook())->Name();
        long n = windows->Count();
        for (long i = 1; i <= n; ++i) {
            auto w = Obj(windows->Item(i));
            if (w->WindowState() == host::xlMinimized) continue;
            ++all;
            if (Obj(w->Parent())->Name() == active_book) ++own;
        }
    });
    // A three-table sheet resolves its three block names, wherever its blocks start.
    const char* names[3] = {"zvk_A", "zvk_B", "zvk_C"};
    for (const char* name : names) {
        if (!Quietly([&] { Obj(Obj(ctx.xlApp->ActiveSheet())->Range(name))->Row(); })) return 0;
    }
    return all == 3 && own == 3 ? 2 : 1;
}

std::vector<std::string> SelectFormulaAreas(Context& ctx) {
    host::Ref<host::Range> formulas;
    if (!Quietly([&] {
            formulas = Obj(ctx.xlApp->ActiveSheet())
                           ->Cells()
                           ->SpecialCells(host::xlCellTypeFormulas,
                                          host::xlNumbers + host::xlTextValues + host::xlLogical + host::xlErrors);
            formulas->Select();
        }))
        return {};
    std::vector<std::string> addresses;
    Quietly([&] {
        for (auto& area : Obj(ctx.xlApp->Selection())->Areas()) {
            host::AddressOptions relative;
            relative.row_absolute = false;
            relative.column_absolute = false;
            addresses.push_back(area->Address(relative));
        }
    });
    return addresses;
}

void FormulasToText(Context& ctx, host::Ref<host::Range> range) {
    if (!range) return;
    host::ReplaceOptions options;
    options.look_at = host::xlPart;
    options.search_order = host::xlByRows;
    options.match_case = false;
    if (!Quietly([&] { range->Replace("=", "'=", options); })) return;
    Quietly([&] { range->Replace("'=", "=", options); });
}

}  // namespace addin
