#include "cli/sheet_view.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "cli/json_value.h"
#include "host/reference_text.h"
#include "host/text.h"
#include "sim/io/palette.h"

namespace cli {

using host::reference::ColumnLetters;

namespace {

std::optional<long> PaletteIndex(const host::Value& v) {
    if (!v.IsNumber()) return std::nullopt;
    long index = static_cast<long>(v.Number());
    if (index < 1 || index > 56) return std::nullopt;
    return index;
}

std::uint32_t RgbOf(long index) { return sim::io::DefaultPalette()[static_cast<size_t>(index - 1)]; }

// Columns a character takes in a terminal: East Asian wide and full-width forms take two.
int CharWidth(char16_t c) {
    if (c >= 0xFF61 && c <= 0xFF9F) return 1;  // half-width katakana
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
        (c >= 0xFFE0 && c <= 0xFFE6) || c == 0x25A0 || c == 0x25A1 || c == 0x21D4)
        return 2;
    return 1;
}

// Cuts or pads a text to exactly width terminal columns.
std::string Fit(const std::string& text, int width) {
    std::u16string u = host::text::ToUtf16(text);
    std::u16string out;
    int used = 0;
    for (char16_t c : u) {
        if (c == '\n' || c == '\r') c = u' ';
        int w = CharWidth(c);
        if (used + w > width) break;
        out.push_back(c);
        used += w;
    }
    return host::text::FromUtf16(out) + std::string(static_cast<size_t>(width - used), ' ');
}

}  // namespace

ShownCell ReadShownCell(const host::Ref<host::Worksheet>& sheet, long row, long column) {
    auto cell = sheet->Cells(row, column);
    ShownCell shown;
    shown.row = row;
    shown.column = column;
    shown.address = ColumnLetters(column) + std::to_string(row);
    shown.value = cell->Value();
    shown.text = cell->Text();
    if (cell->HasFormula() == host::Value(true)) shown.formula = cell->Formula();
    std::optional<long> own, displayed;
    try {
        own = PaletteIndex(cell->Interior()->ColorIndex());
    } catch (const host::Error&) {
    }
    try {
        displayed = PaletteIndex(cell->DisplayFormat()->Interior()->ColorIndex());
    } catch (const host::Error&) {
        displayed = own;
    }
    shown.fill = displayed;
    shown.conditional = displayed && displayed != own;
    try {
        auto font = cell->DisplayFormat()->Font();
        shown.font = PaletteIndex(font->ColorIndex());
        shown.bold = font->Bold() == host::Value(true);
        shown.italic = font->Italic() == host::Value(true);
    } catch (const host::Error&) {
    }
    if (shown.font == 1) shown.font.reset();  // black is the page's own text colour
    return shown;
}

PageCell ToPageCell(const ShownCell& cell) {
    PageCell page;
    page.text = cell.text;
    if (cell.fill) page.fill = RgbOf(*cell.fill);
    if (cell.font) page.font = RgbOf(*cell.font);
    page.bold = cell.bold;
    page.italic = cell.italic;
    page.number = cell.value.IsNumber();
    page.conditional = cell.conditional;
    page.formula = cell.formula;
    return page;
}

namespace {

bool Worth(const ShownCell& shown) { return !shown.value.IsEmpty() || !shown.formula.empty() || shown.fill; }

}  // namespace

SheetView ReadSheetView(const host::Ref<host::Worksheet>& sheet, const std::string& range, long limit_rows,
                        long limit_columns) {
    SheetView view;
    host::Ref<host::Range> block;
    if (!range.empty()) {
        block = sheet->Range(range);
    } else {
        auto used = sheet->UsedRange();
        long last_row = used->Row() + used->RowsCount() - 1;
        long last_column = used->Column() + used->ColumnsCount() - 1;
        block = sheet->Range(sheet->Cells(1, 1), sheet->Cells(last_row, last_column));
    }
    view.first_row = block->Row();
    view.first_column = block->Column();
    view.rows = block->RowsCount();
    view.columns = block->ColumnsCount();
    if ((limit_rows > 0 && view.rows > limit_rows) || (limit_columns > 0 && view.columns > limit_columns)) {
        view.asked_rows = view.rows;
        view.asked_columns = view.columns;
        if (limit_rows > 0) view.rows = std::min(view.rows, limit_rows);
        if (limit_columns > 0) view.columns = std::min(view.columns, limit_columns);
        block = block->Resize(view.rows, view.columns);
    }
    if (static_cast<long long>(view.rows) * view.columns <= kCellByCellLimit) {
        for (long r = 0; r < view.rows; ++r)
            for (long c = 0; c < view.columns; ++c) {
                ShownCell shown = ReadShownCell(sheet, view.first_row + r, view.first_column + c);
                if (Worth(shown)) view.cells.push_back(std::move(shown));
            }
        return view;
    }
    // Too large to look at every cell: the cells with contents, row by row.
    view.contents_only = true;
    std::map<std::pair<long, long>, bool> filled;
    for (long type : {host::xlCellTypeConstants, host::xlCellTypeFormulas}) {
        host::Ref<host::Range> found;
        try {
            found = block->SpecialCells(type);
        } catch (const host::Error& e) {
            if (host::IsNoCellsFound(e.Number(), e.Description())) continue;
            throw;
        }
        for (const auto& area : found->Areas())
            for (long r = 0; r < area->RowsCount(); ++r)
                for (long c = 0; c < area->ColumnsCount(); ++c) filled[{area->Row() + r, area->Column() + c}] = true;
    }
    for (const auto& [at, _] : filled) view.cells.push_back(ReadShownCell(sheet, at.first, at.second));
    return view;
}

void PrintSheetTerminal(std::ostream& out, const SheetView& view, bool colour) {
    constexpr int kWidth = 12;
    std::map<std::pair<long, long>, const ShownCell*> at;
    for (const auto& c : view.cells) at[{c.row, c.column}] = &c;
    out << Fit("", 5);
    for (long c = 0; c < view.columns; ++c)
        out << " " << Fit(host::reference::ColumnLetters(view.first_column + c), kWidth);
    out << "\n";
    for (long r = 0; r < view.rows; ++r) {
        long row = view.first_row + r;
        out << Fit(std::to_string(row), 5);
        for (long c = 0; c < view.columns; ++c) {
            auto it = at.find({row, view.first_column + c});
            const ShownCell* cell = it == at.end() ? nullptr : it->second;
            std::string text = cell ? cell->text : "";
            if (cell && cell->fill && !colour) text = (cell->conditional ? "*" : "#") + text;
            out << " ";
            if (cell && cell->fill && colour) {
                auto rgb = RgbOf(*cell->fill);
                out << "\x1b[48;2;" << ((rgb >> 16) & 255) << ";" << ((rgb >> 8) & 255) << ";" << (rgb & 255)
                    << ";38;2;0;0;0m" << Fit(text, kWidth) << "\x1b[0m";
            } else {
                out << Fit(text, kWidth);
            }
        }
        out << "\n";
    }
    if (!colour) out << "(# a cell's own fill, * a fill from a conditional format)\n";
}

void PrintSheetHtml(std::ostream& out, const SheetView& view, const std::string& title) {
    PageTab tab;
    tab.label = title;
    PageGrid grid;
    for (long c = 0; c < view.columns; ++c) grid.column_labels.push_back(ColumnLetters(view.first_column + c));
    for (long r = 0; r < view.rows; ++r) grid.row_labels.push_back(std::to_string(view.first_row + r));
    grid.cells.resize(static_cast<std::size_t>(view.rows * view.columns));
    for (const auto& cell : view.cells)
        grid.At(static_cast<std::size_t>(cell.row - view.first_row),
                static_cast<std::size_t>(cell.column - view.first_column)) = ToPageCell(cell);
    tab.grids.push_back(std::move(grid));
    WritePage(out, title, "", {tab});
}

void PrintSheetJson(std::ostream& out, const SheetView& view) {
    for (const auto& c : view.cells) {
        nlohmann::ordered_json j;
        j["address"] = c.address;
        j["value"] = JsonValue(c.value);
        j["formula"] = c.formula.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(c.formula);
        j["fill"] = c.fill ? nlohmann::ordered_json(*c.fill) : nlohmann::ordered_json(nullptr);
        j["conditional"] = c.conditional;
        out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
}

}  // namespace cli
