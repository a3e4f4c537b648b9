#include "addin/live/sheet_range_name.h"

#include <vector>

#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/reference_text.h"
#include "host/text.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// "zvk⇔", "zvk⇔1", "zvk⇔2" ...: the names this code defines. A sheet called "1" or "k" occurs inside such a
// name by chance; those names cover other sheets and must not be taken for leftovers of the sheet.
bool IsCurrentSheetRangeName(const std::string& text, const std::string& stem) {
    if (!StartsWith(text, stem)) return false;
    for (size_t i = stem.size(); i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

struct NameEntry {
    host::Ref<host::Name> name;
    std::string text;       // Name.Name
    std::string reference;  // Name.Value, "=Sheet1!$1:$1048576"
};

std::vector<NameEntry> ReadNames(const host::Ref<host::Names>& names) {
    std::vector<NameEntry> entries;
    long count = 0;
    Quietly([&] { count = names->Count(); });
    for (long i = 1; i <= count; ++i) {
        NameEntry entry;
        if (!Quietly([&] { entry.name = Obj(names->Item(i)); })) continue;
        Quietly([&] { entry.text = entry.name->GetName(); });
        Quietly([&] { entry.reference = entry.name->Value(); });
        entries.push_back(std::move(entry));
    }
    return entries;
}

void DefineOverWholeSheet(Context& ctx, const std::string& sheet_name, const std::string& name) {
    Quietly([&] { Obj(ctx.xlApp->ActiveWorkbook())->Sheets()->Item(sheet_name)->Cells()->SetName(name); });
}

}  // namespace

std::string EnsureSheetRangeName(Context& ctx, const std::string& book_name, const std::string& sheet_name) {
    const std::string stem = kSheetRangeNameStem;
    ActivateWorkbook(ctx, book_name);
    SelectSheet(ctx, sheet_name);

    host::Ref<host::Names> names;
    Quietly([&] { names = Obj(Obj(ctx.xlApp->ActiveWorkbook())->Names()); });
    long count = 0;
    if (names) Quietly([&] { count = names->Count(); });

    std::string result;
    if (!names || count == 0) {
        result = stem;
        DefineOverWholeSheet(ctx, sheet_name, result);
    } else {
        // Names of deleted sheets refer to #REF! and can never be looked up again.
        for (auto& entry : ReadNames(names)) {
            if (Contains(entry.text, stem) &&
                (Contains(entry.reference, "#REF!") || Contains(entry.reference, "#REF'!")))
                Quietly([&] { entry.name->Delete(); });
        }
        bool found = false;
        for (auto& entry : ReadNames(names)) {
            if (!StartsWith(entry.reference, "=")) continue;
            // The host writes the sheet in quotes exactly where its name needs them, with inner apostrophes
            // doubled ("='O''Brien'!$1:$1048576").
            const std::string sheet_part = "=" + host::reference::SheetPrefix(sheet_name);
            if (StartsWith(entry.text, stem) && Contains(entry.reference, sheet_part)) {
                result = entry.text;
                Quietly([&] { entry.name->Delete(); });
                DefineOverWholeSheet(ctx, sheet_name, result);
                found = true;
                break;
            }
            if (Contains(entry.text, stem) && Contains(entry.text, sheet_name) &&
                !IsCurrentSheetRangeName(entry.text, stem))
                Quietly([&] { entry.name->Delete(); });
        }
        if (!found) {
            auto existing = ReadNames(names);
            auto taken = [&](const std::string& candidate) {
                for (auto& entry : existing)
                    if (Contains(entry.text, candidate)) return true;
                return false;
            };
            result = stem;
            const long limit = static_cast<long>(existing.size()) + 1;
            for (long i = 1; i <= limit && taken(result); ++i) result = stem + host::text::IntegerText(i);
            DefineOverWholeSheet(ctx, sheet_name, result);
        }
    }
    SelectCellOfActiveSheet(ctx, "A1");
    return result;
}

}  // namespace addin
