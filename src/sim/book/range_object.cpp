#include "sim/book/range_object.h"

#include "host/constants.h"
#include "host/error.h"
#include "host/reference_text.h"
#include "sim/book/a1_reference.h"
#include "sim/book/array_formulas.h"
#include "sim/book/book_objects.h"
#include "sim/book/book_operations.h"
#include "sim/book/cell_contents.h"
#include "sim/book/cell_text.h"

namespace sim {

namespace {

host::Error ObjectDefined() { return host::ObjectDefined(); }

}  // namespace

SimRange::SimRange(ServicesRef services, std::shared_ptr<SheetData> sheet, std::vector<Area> areas)
    : services_(std::move(services)), sheet_(std::move(sheet)), areas_(std::move(areas)) {}

SheetData& SimRange::Sheet() const {
    CheckAlive(*sheet_);
    return *sheet_;
}

GridSize SimRange::Grid() const { return services_->settings.Grid(); }

host::Ref<host::Range> SimRange::Make(std::vector<Area> areas) const {
    for (const Area& a : areas)
        if (!a.Fits(Grid())) throw ObjectDefined();
    return MakeRange(services_, sheet_, std::move(areas));
}

// Shape and position

host::Ref<host::Worksheet> SimRange::Worksheet() {
    Sheet();
    return MakeWorksheet(services_, sheet_);
}

std::vector<host::Ref<host::Range>> SimRange::Areas() {
    Sheet();
    std::vector<host::Ref<host::Range>> out;
    for (const Area& a : areas_) out.push_back(MakeRange(services_, sheet_, {a}));
    return out;
}

long long SimRange::Count() {
    Sheet();
    long long n = 0;
    for (const Area& a : areas_) n += a.Count();
    return n;
}

long SimRange::Row() {
    Sheet();
    return First().top;
}

long SimRange::Column() {
    Sheet();
    return First().left;
}

host::Ref<host::Range> SimRange::Rows() {
    Sheet();
    return Make(areas_);
}

host::Ref<host::Range> SimRange::Columns() {
    Sheet();
    return Make(areas_);
}

long SimRange::RowsCount() {
    Sheet();
    return First().Rows();
}

long SimRange::ColumnsCount() {
    Sheet();
    return First().Columns();
}

host::Ref<host::Range> SimRange::EntireRow() {
    Sheet();
    std::vector<Area> out;
    for (const Area& a : areas_) out.push_back({a.top, 1, a.bottom, Grid().columns});
    return Make(out);
}

host::Ref<host::Range> SimRange::EntireColumn() {
    Sheet();
    std::vector<Area> out;
    for (const Area& a : areas_) out.push_back({1, a.left, Grid().rows, a.right});
    return Make(out);
}

host::Ref<host::Range> SimRange::Cells(long row, long column) {
    Sheet();
    long r = First().top + row - 1, c = First().left + column - 1;
    if (r < 1 || c < 1 || r > Grid().rows || c > Grid().columns) throw ObjectDefined();
    return Make({Area::Cell(static_cast<int32_t>(r), static_cast<int32_t>(c))});
}

host::Ref<host::Range> SimRange::RangeAt(const std::string& address) {
    Sheet();
    std::vector<Area> out;
    for (const std::string& part : SplitTopLevel(address)) {
        auto a = ParseArea(part, Grid());
        if (!a) throw host::MethodFailed("Method 'Range' of object 'Range' failed");
        int32_t dr = First().top - 1, dc = First().left - 1;
        out.push_back({a->top + dr, a->left + dc, a->bottom + dr, a->right + dc});
    }
    return Make(out);
}

host::Ref<host::Range> SimRange::Offset(long rows, long columns) {
    Sheet();
    std::vector<Area> out;
    for (const Area& a : areas_) {
        long top = a.top + rows, left = a.left + columns, bottom = a.bottom + rows, right = a.right + columns;
        if (top < 1 || left < 1 || bottom > Grid().rows || right > Grid().columns) throw ObjectDefined();
        out.push_back({static_cast<int32_t>(top), static_cast<int32_t>(left), static_cast<int32_t>(bottom),
                       static_cast<int32_t>(right)});
    }
    return Make(out);
}

host::Ref<host::Range> SimRange::Resize(long rows, long columns) {
    Sheet();
    if (rows < 1 || columns < 1) throw ObjectDefined();
    long bottom = First().top + rows - 1, right = First().left + columns - 1;
    if (bottom > Grid().rows || right > Grid().columns) throw ObjectDefined();
    return Make({{First().top, First().left, static_cast<int32_t>(bottom), static_cast<int32_t>(right)}});
}

std::string SimRange::Address(const host::AddressOptions& options) {
    SheetData& sheet = Sheet();
    AddressStyle style;
    style.row_absolute = options.row_absolute;
    style.column_absolute = options.column_absolute;
    style.r1c1 = options.reference_style == host::xlR1C1;
    if (style.r1c1 && !(options.row_absolute && options.column_absolute)) {
        if (auto base = std::dynamic_pointer_cast<SimRange>(options.relative_to)) {
            style.base = {base->First().top, base->First().left};
        } else if (auto w = services_->windows.Active(); w && w->active_sheet) {
            style.base = w->View(*w->active_sheet).active_cell;
        }
    }
    std::string prefix = options.external ? host::reference::SheetPrefix(sheet.name, sheet.book->name) : "";
    std::string out;
    for (size_t i = 0; i < areas_.size(); ++i) {
        if (i) out += ",";
        out += prefix + FormatArea(areas_[i], Grid(), style);
    }
    return out;
}

// Contents

host::Value SimRange::Value() { return ReadValue(*services_, Sheet(), First().top, First().left); }

void SimRange::SetValue(const host::Value& value) {
    SheetData& sheet = Sheet();
    CellEntry entry = ReadValueEntry(value);
    for (const Area& a : areas_) WriteEntry(*services_, sheet, a, entry);
}

host::Matrix SimRange::Values() {
    SheetData& sheet = Sheet();
    const Area& a = First();
    CheckBlockSize(a.Count());
    host::Matrix m(a.Rows(), a.Columns());
    sheet.cells.ForEach(a, [&](int32_t row, const Cell& c) {
        m.At(row - a.top + 1, c.column - a.left + 1) =
            c.HasFormula() ? services_->formulas->Result(sheet, row, c) : c.value;
    });
    return m;
}

namespace {

// The value for a cell of a block write: the matrix's own, repeated along a dimension of one, else #N/A as
// the host fills the cells beyond the array.
host::Value BlockItem(const host::Matrix& m, long r, long c) {
    if (m.Rows() == 1) r = 1;
    if (m.Columns() == 1) c = 1;
    if (r > m.Rows() || c > m.Columns()) return host::ErrorValue::NA;
    return m.At(r, c);
}

}  // namespace

void SimRange::SetValues(const host::Matrix& values) {
    SheetData& sheet = Sheet();
    for (const Area& a : areas_) {
        CheckEditable(sheet, a);
        CheckBlockSize(a.Count());
        ReleaseWholeArrays(sheet, a);
        CellGrid::BlockWrite block(sheet.cells, static_cast<size_t>(a.right - a.left + 1));
        for (int32_t r = a.top; r <= a.bottom; ++r)
            for (int32_t c = a.left; c <= a.right; ++c)
                WriteCell(*services_, sheet, r, c, ReadValueEntry(BlockItem(values, r - a.top + 1, c - a.left + 1)));
    }
}

std::string SimRange::Text() { return CellText(*services_, Sheet(), First().top, First().left); }

std::string SimRange::Formula() { return ReadFormula(*services_, Sheet(), First().top, First().left); }

void SimRange::SetFormula(const std::string& formula) {
    SheetData& sheet = Sheet();
    CellEntry entry = ReadFormulaEntry(formula);
    for (const Area& a : areas_) WriteEntry(*services_, sheet, a, entry);
}

std::string SimRange::FormulaR1C1() { return ReadFormulaR1C1(*services_, Sheet(), First().top, First().left); }

void SimRange::SetFormulaR1C1(const std::string& formula) {
    SheetData& sheet = Sheet();
    for (const Area& a : areas_) WriteFormulaR1C1(*services_, sheet, a, formula);
}

// The host runs with the English (1033) formula language, so local formulas are the A1 formulas.
std::string SimRange::FormulaLocal() { return Formula(); }

void SimRange::SetFormulaLocal(const std::string& formula) { SetFormula(formula); }

host::Matrix SimRange::Formulas() {
    SheetData& sheet = Sheet();
    const Area& a = First();
    CheckBlockSize(a.Count());
    host::Matrix m(a.Rows(), a.Columns());
    sheet.cells.ForEach(a, [&](int32_t row, const Cell& c) {
        m.At(row - a.top + 1, c.column - a.left + 1) = ReadFormula(*services_, sheet, row, c.column);
    });
    return m;
}

void SimRange::SetFormulas(const host::Matrix& formulas) {
    SheetData& sheet = Sheet();
    for (const Area& a : areas_) {
        CheckEditable(sheet, a);
        CheckBlockSize(a.Count());
        ReleaseWholeArrays(sheet, a);
        for (int32_t r = a.top; r <= a.bottom; ++r)
            for (int32_t c = a.left; c <= a.right; ++c) {
                host::Value v = BlockItem(formulas, r - a.top + 1, c - a.left + 1);
                WriteCell(*services_, sheet, r, c, v.IsText() ? ReadFormulaEntry(v.Text()) : ReadValueEntry(v));
            }
    }
}

host::Value SimRange::HasFormula() {
    SheetData& sheet = Sheet();
    long long with = 0, total = 0;
    for (const Area& a : areas_) {
        total += a.Count();
        sheet.cells.ForEach(a, [&](int32_t, const Cell& c) { with += c.HasFormula(); });
    }
    if (with == 0) return false;
    if (with == total) return true;
    return {};  // Null: some cells have formulas, others not
}

void SimRange::ClearContents() {
    SheetData& sheet = Sheet();
    for (const Area& a : areas_) sim::ClearContents(*services_, sheet, a);
}

void SimRange::Clear() {
    SheetData& sheet = Sheet();
    for (const Area& a : areas_) ClearEverything(*services_, sheet, a);
}

// Selection: a range can be selected only on the active sheet of the active window.

namespace {

SheetView& ActiveView(Services& services, const SheetData& sheet, const char* member) {
    auto w = services.windows.Active();
    if (!w || w->active_sheet.get() != &sheet)
        throw host::MethodFailed(std::string(member) + " method of Range class failed");
    return w->View(sheet);
}

}  // namespace

void SimRange::Select() {
    SheetView& view = ActiveView(*services_, Sheet(), "Select");
    view.selection = areas_;
    view.active_cell = {First().top, First().left};
}

void SimRange::Activate() {
    SheetView& view = ActiveView(*services_, Sheet(), "Activate");
    CellPos cell{First().top, First().left};
    if (areas_.size() == 1 && First().IsCell()) {
        for (const Area& a : view.selection)
            if (a.Contains(cell.row, cell.column)) {
                view.active_cell = cell;  // inside the selection: only the active cell moves
                return;
            }
    }
    view.selection = areas_;
    view.active_cell = cell;
}

}  // namespace sim
