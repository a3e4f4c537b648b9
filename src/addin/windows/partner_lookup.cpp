#include "addin/windows/partner_lookup.h"

#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/drawing.h"
#include "host/format_conditions.h"
#include "host/range.h"
#include "host/text.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

std::string UndoubleApostrophes(std::string text) {
    for (size_t at = text.find("''"); at != std::string::npos; at = text.find("''", at + 1)) text.erase(at, 1);
    return text;
}

// The sheet name of a reference formula: "='My Sheet'!$A$1" or "=Sheet1!$A$1".
std::string SheetOfReference(const std::string& reference) {
    if (reference.rfind("='", 0) == 0) {
        const std::string rest = reference.substr(2);
        auto end = rest.find("'!");
        return end == std::string::npos ? std::string() : UndoubleApostrophes(rest.substr(0, end));
    }
    if (reference.rfind("=", 0) == 0) {
        const std::string rest = reference.substr(1);
        auto end = rest.find('!');
        return end == std::string::npos ? std::string() : rest.substr(0, end);
    }
    return {};
}

}  // namespace

std::string FindPartnerSheet(Context& ctx, const std::string& book, const std::string& sheet) {
    auto& app = ctx.xlApp;
    Obj(app->Workbooks()->Item(book))->Activate();
    Obj(Obj(app->ActiveWorkbook())->Sheets()->Item(sheet))->Select();
    host::Ref<host::FormatConditions> conditions;
    long count = 0;
    if (!Quietly([&] {
            conditions = Obj(Obj(app->ActiveCell())->FormatConditions());
            count = conditions->Count();
        }))
        return {};
    for (long i = 1; i <= count; ++i) {
        std::string formula;
        if (!Quietly([&] { formula = Obj(conditions->Item(i))->Formula1(); })) continue;
        const long at = host::text::InStr(formula, kSheetRangeNameStem, 1, true);
        if (at == 0) continue;
        const long comma = host::text::InStr(formula, ",", at);
        if (comma == 0) continue;
        const std::string name = host::text::Mid(formula, at, comma - at);
        std::string reference;
        if (!Quietly([&] { reference = Obj(Obj(app->Range(name))->Name())->RefersTo(); })) continue;
        const std::string partner = SheetOfReference(reference);
        if (partner.empty()) continue;
        Quietly([&] { Obj(Obj(app->ActiveWorkbook())->Sheets()->Item(sheet))->Select(); });
        return partner;
    }
    return {};
}

std::string FindPartnerMarker(Context& ctx, const std::string& address) {
    auto& app = ctx.xlApp;
    auto sheet = Obj(app->ActiveSheet());
    auto cell = Obj(sheet->Range(address));
    cell->Select();
    auto conditions = Obj(cell->FormatConditions());
    long count = 0;
    Quietly([&] { count = conditions->Count(); });
    for (long i = 1; i <= count; ++i) {
        std::string formula;
        if (!Quietly([&] { formula = Obj(conditions->Item(i))->Formula1(); })) continue;
        const long start = host::text::InStr(formula, "INDIRECT(", 1, true);
        const long end = host::text::InStr(formula, "),CELL", 1, true);
        if (start == 0 || end <= start + 9) continue;
        const std::string marker = host::text::Mid(formula, start + 9, end - start - 9);
        bool found = false;
        Quietly([&] {
            auto target = Obj(sheet->Range(marker));
            auto comment = target->Comment();
            if (!comment || comment->Text().rfind(kMarkCommentPrefix, 0) != 0) return;
            auto value = target->Value();
            found = value.IsText() && host::text::InStr(value.Text(), kSheetRangeNameStem, 1, true) > 0;
        });
        if (found) return marker;
    }
    return {};
}

MarkerTarget ReadMarkerValue(const std::string& value) {
    MarkerTarget target;
    const auto open = value.find('[');
    const auto close = value.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return target;
    target.book = UndoubleApostrophes(value.substr(open + 1, close - open - 1));
    const auto bang = value.find('!');
    if (bang == std::string::npos || bang < close + 2) return target;
    // The sheet name runs to the closing apostrophe before "!", which is left out.
    target.sheet = UndoubleApostrophes(value.substr(close + 1, bang - close - 2));
    return target;
}

}  // namespace addin
