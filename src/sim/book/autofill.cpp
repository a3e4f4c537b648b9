#include "sim/book/autofill.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "host/constants.h"
#include "host/error.h"
#include "sim/book/array_formulas.h"
#include "sim/book/book_data.h"
#include "sim/book/cell_contents.h"

namespace sim {

namespace {

host::Error FillFailed() { return host::MethodFailed("AutoFill method of Range class failed"); }

// A number as the host keeps a typed one: 15 significant digits, so 1.2 + 1 stays 2.2.
double Rounded(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return std::strtod(buffer, nullptr);
}

// "第7回" splits into "第", 7 and "回": the last run of digits counts on.
struct NumberedText {
    std::string stem;
    long long number;
    size_t digits;
    std::string tail;
};

std::optional<NumberedText> SplitNumber(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1]))) --end;
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    if (start == end || end - start > 15) return std::nullopt;
    return NumberedText{text.substr(0, start), std::atoll(text.c_str() + start), end - start, text.substr(end)};
}

std::string WithNumber(const NumberedText& t, long long n) {
    std::string digits = std::to_string(std::llabs(n));
    if (digits.size() < t.digits) digits.insert(0, t.digits - digits.size(), '0');
    return t.stem + digits + t.tail;
}

// The straight line through the values at 0, 1, ... n-1 (least squares), as the host continues a series.
std::pair<double, double> Line(const std::vector<double>& v) {
    double n = static_cast<double>(v.size());
    if (v.size() == 1) return {v[0], 1};
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        double x = static_cast<double>(i);
        sx += x;
        sy += v[i];
        sxx += x * x;
        sxy += x * v[i];
    }
    double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return {(sy - slope * sx) / n, slope};
}

}  // namespace

void FillCells(Services& services, SheetData& sheet, const Area& source, const Area& destination, long type) {
    if (!destination.Contains(source)) throw FillFailed();
    if (destination == source) return;
    bool down = destination.top == source.top && destination.bottom > source.bottom;
    bool up = destination.bottom == source.bottom && destination.top < source.top;
    bool right = destination.left == source.left && destination.right > source.right;
    bool left = destination.right == source.right && destination.left < source.left;
    bool vertical = down || up;
    bool same_columns = destination.left == source.left && destination.right == source.right;
    bool same_rows = destination.top == source.top && destination.bottom == source.bottom;
    if (!((vertical && same_columns) || ((right || left) && same_rows))) throw FillFailed();
    if (type != host::xlFillDefault && type != host::xlFillCopy && type != host::xlFillSeries) throw FillFailed();
    CheckEditable(sheet, destination);
    CheckWholeArrays(sheet, destination);
    CheckBlockSize(destination.Count());

    bool forward = down || right;
    int32_t lines = vertical ? source.Columns() : source.Rows();
    int32_t n = vertical ? source.Rows() : source.Columns();
    int32_t extra = vertical ? destination.Rows() - n : destination.Columns() - n;
    for (int32_t line = 0; line < lines; ++line) {
        // The source cells of this line in fill order, and the k-th cell beyond them.
        auto source_cell = [&](int32_t i) {
            int32_t step = forward ? i : n - 1 - i;
            return vertical ? CellPos{source.top + step, source.left + line}
                            : CellPos{source.top + line, source.left + step};
        };
        auto target_cell = [&](int32_t k) {
            int32_t offset = forward ? n + k : -1 - k;
            return vertical ? CellPos{source.top + offset, source.left + line}
                            : CellPos{source.top + line, source.left + offset};
        };
        std::vector<Cell> cells;
        std::vector<double> numbers;
        bool all_numbers = true;
        for (int32_t i = 0; i < n; ++i) {
            CellPos p = source_cell(i);
            const Cell* c = sheet.cells.Find(p.row, p.column);
            Cell copy = c ? *c : Cell{};
            if (!c) copy.style = sheet.EffectiveStyle(p.row, p.column);
            if (!copy.HasFormula() && copy.value.IsNumber()) {
                numbers.push_back(copy.value.Number());
            } else {
                all_numbers = false;
            }
            cells.push_back(std::move(copy));
        }
        bool numeric_series = all_numbers && (type == host::xlFillSeries || (type == host::xlFillDefault && n > 1));
        bool count_texts = type != host::xlFillCopy;
        auto [intercept, slope] = numeric_series ? Line(numbers) : std::pair<double, double>{0, 0};
        if (numeric_series && n == 1 && !forward) slope = -1;  // one number filled up or left counts down
        for (int32_t k = 0; k < extra; ++k) {
            const Cell& from = cells[static_cast<size_t>(k % n)];
            CellPos at = target_cell(k);
            Cell& to = sheet.cells.Touch(at.row, at.column);
            to.ClearContents();
            to.style = from.style;
            if (from.HasFormula()) {
                to.formula = services.formulas->Share(*from.formula, at.row, at.column);
                to.formula->cached = from.formula->cached;
            } else if (numeric_series) {
                to.value = Rounded(intercept + slope * (n + k));
            } else if (count_texts && from.value.IsText() && !from.text_prefix) {
                auto numbered = SplitNumber(from.value.Text());
                to.value = numbered ? WithNumber(*numbered, numbered->number + (k / n + 1)) : from.value;
            } else {
                to.value = from.value;
                to.text_prefix = from.text_prefix;
            }
            if (to.IsBlank()) sheet.cells.Erase(at.row, at.column);
        }
    }
    sheet.book->MarkChanged();
    services.formulas->Changed(sheet, destination);
}

}  // namespace sim
