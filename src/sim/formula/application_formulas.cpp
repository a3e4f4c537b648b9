// Application.Evaluate and Application.ConvertFormula of the embedded host, answered by the formula engine.
#include "host/constants.h"
#include "host/error.h"
#include "host/range.h"
#include "sim/app/application.h"
#include "sim/book/book_data.h"
#include "sim/formula/book_engine.h"
#include "sim/formula/convert.h"
#include "sim/formula/parser.h"

#include <string>
#include <vector>

namespace sim {

namespace {

// The active window's sheet and active cell; none when no window is open.
std::pair<SheetData*, CellPos> ActivePlace(Services& services) {
    auto w = services.windows.Active();
    if (!w || !w->active_sheet) return {nullptr, CellPos{1, 1}};
    return {w->active_sheet.get(), w->View(*w->active_sheet).active_cell};
}

// Splits "=A,B,C" at the commas outside quotes, brackets and parentheses: "=A", "B", "C".
std::vector<std::string> SplitUnion(const std::string& text) {
    std::vector<std::string> pieces(1);
    int depth = 0;
    bool quoted = false, double_quoted = false;
    for (char c : text) {
        if (c == '\'' && !double_quoted) quoted = !quoted;
        if (c == '"' && !quoted) double_quoted = !double_quoted;
        if (!quoted && !double_quoted) {
            if (c == '(' || c == '[') ++depth;
            if (c == ')' || c == ']') --depth;
            if (c == ',' && depth == 0) {
                pieces.emplace_back();
                continue;
            }
        }
        pieces.back() += c;
    }
    return pieces;
}

}  // namespace

// References in the expression count from A1 of the active sheet, as the host evaluates them; text that is not
// a formula gives #NAME?, as the host's Evaluate answers it.
host::Value SimApplication::Evaluate(const std::string& expression) {
    auto& engine = formula::EngineOf(*services_);
    SheetData* sheet = ActivePlace(*services_).first;
    formula::FormulaPtr f;
    try {
        f = formula::ParseFormula(expression, engine.Options(formula::RefStyle::A1, 1, 1));
    } catch (const formula::SyntaxError&) {
        return host::ErrorValue::Name;
    }
    if (f->HasMissingFunctions()) return host::ErrorValue::Name;
    // Without a window there is no sheet: references give #REF!, constants and INFO still answer.
    formula::Place place{sheet ? formula::BookWorkspace::Id(*sheet) : formula::SheetId{}, 1, 1, false};
    return engine.engine().EvaluateValue(*f, place);
}

std::string SimApplication::ConvertFormula(const std::string& formula, long from_style, std::optional<long> to_style,
                                           std::optional<long> to_absolute, host::Ref<host::Range> relative_to) {
    auto style = [](long s) { return s == host::xlR1C1 ? formula::RefStyle::R1C1 : formula::RefStyle::A1; };
    long row = 1, col = 1;
    if (relative_to) {
        row = relative_to->Row();
        col = relative_to->Column();
    } else {
        CellPos active = ActivePlace(*services_).second;
        row = active.row;
        col = active.column;
    }
    auto& engine = formula::EngineOf(*services_);
    auto convert = [&](const std::string& text) {
        return formula::ConvertFormulaText(text, style(from_style), style(to_style.value_or(from_style)), to_absolute,
                                           row, col, engine.workspace().Grid());
    };
    try {
        try {
            return convert(formula);
        } catch (const formula::SyntaxError&) {
            // A reference of several areas ("=R3C3:R5C4,R5C6"): the host converts each area of the union.
            auto pieces = SplitUnion(formula);
            if (pieces.size() < 2) throw;
            std::string out = convert(pieces[0]);
            for (size_t i = 1; i < pieces.size(); ++i) out += "," + convert("=" + pieces[i]).substr(1);
            return out;
        }
    } catch (const formula::SyntaxError&) {
        throw host::MethodFailed("Method 'ConvertFormula' of object '_Application' failed");
    }
}

}  // namespace sim
