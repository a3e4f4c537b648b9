// What the formula engine needs from the workbooks around it. The book model implements this; the engine
// never sees how cells are stored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/value.h"
#include "sim/book/formula_slot.h"
#include "sim/formula/formula.h"
#include "sim/formula/reference.h"

namespace sim::formula {

// The formula of one cell together with its cached result: the workbook model's slot. The engine reads
// `compiled`, fills `cached` and stamps it with the workspace generation it was computed in; a slot without a
// compiled formula keeps the result it was loaded with.
using FormulaCell = sim::FormulaSlot;

// What a cell holds.
struct CellContent {
    enum class Kind : std::uint8_t { Empty, Constant, Formula };
    Kind kind = Kind::Empty;
    const host::Value* constant = nullptr;  // Kind::Constant
    FormulaCell* formula = nullptr;         // Kind::Formula

    static CellContent Empty() { return {}; }
    static CellContent Of(const host::Value& v) { return {Kind::Constant, &v, nullptr}; }
    static CellContent Of(FormulaCell& f) { return {Kind::Formula, nullptr, &f}; }
};

// A defined name: its formula (references relative to A1 of the sheet it was defined on) and that sheet.
struct NameDefinition {
    FormulaPtr formula;
    SheetId home;
};

class Workspace {
public:
    virtual ~Workspace() = default;

    virtual GridSize Grid() const = 0;
    // Increases on every change of a cell, name, sheet or book; cached results of older generations are stale.
    virtual std::uint64_t Generation() const = 0;

    virtual CellContent Cell(SheetId sheet, long row, long col) = 0;
    // Calls visit for every non-empty cell inside rect, row by row. Must not walk empty cells.
    virtual void ForEachCell(SheetId sheet, const Rect& rect,
                             const std::function<void(long row, long col, const CellContent&)>& visit) = 0;

    // A sheet by book and sheet name, both without regard to case. An empty book means the book of `from`.
    // Returns an empty id when the book is not open or has no such sheet.
    virtual SheetId FindSheet(SheetId from, std::string_view book, std::string_view sheet) = 0;
    // Whether a book of that name is open (without regard to case).
    virtual bool BookOpen(std::string_view book) = 0;
    // The sheets from `first` to `last` (either may come first) of a book, in tab order, as a 3-D reference
    // covers them; empty when the book is not open or either sheet is missing.
    virtual std::vector<SheetId> SheetRun(SheetId from, std::string_view book, std::string_view first,
                                          std::string_view last) = 0;
    // A defined name as a formula written in `from` sees it: with a sheet (and book) given, that sheet's own
    // name first, then its book's; without, the formula sheet's own name first, then its book's. nullptr if none.
    virtual const NameDefinition* FindName(SheetId from, std::string_view book, std::string_view sheet,
                                           std::string_view name) = 0;

    virtual std::string SheetName(SheetId sheet) = 0;
    virtual std::string BookName(SheetId sheet) = 0;
    // The full path of the sheet's book ("/home/u/Book1.xlsx"); the name alone for a book never saved.
    virtual std::string BookFullName(SheetId sheet) { return BookName(sheet); }
    // The operating system text of INFO("osversion").
    virtual std::string OsVersion() { return "Windows (32-bit) NT 10.00"; }
};

}  // namespace sim::formula
