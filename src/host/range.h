// A range: one or more rectangular areas of cells on one worksheet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

struct AddressOptions {
    bool row_absolute = true;
    bool column_absolute = true;
    int reference_style = 1;                 // xlA1 or xlR1C1
    bool external = false;                   // prefix "[Book]Sheet!" as the host does, quoting where needed
    Ref<host::Range> relative_to = nullptr;  // base cell of relative R1C1 addresses
};

struct SortOptions {
    Ref<host::Range> key1;
    int order1 = 1;  // xlAscending
    int header = 0;  // xlGuess, xlYes, xlNo
    bool match_case = false;
    int orientation = 1;  // xlTopToBottom (xlSortColumns)
};

struct ReplaceOptions {
    int look_at = 2;       // xlPart or xlWhole
    int search_order = 1;  // xlByRows or xlByColumns
    bool match_case = false;
};

class Range {
public:
    virtual ~Range() = default;

    // Shape and position
    virtual Ref<host::Worksheet> Worksheet() HOST_UNSUPPORTED("Range.Worksheet");
    virtual std::vector<Ref<host::Range>> Areas() HOST_UNSUPPORTED("Range.Areas");
    virtual long long Count() HOST_UNSUPPORTED("Range.Count");
    virtual long Row() HOST_UNSUPPORTED("Range.Row");
    virtual long Column() HOST_UNSUPPORTED("Range.Column");
    virtual Ref<host::Range> Rows() HOST_UNSUPPORTED("Range.Rows");
    virtual Ref<host::Range> Columns() HOST_UNSUPPORTED("Range.Columns");
    // Count of the first area's rows / columns, as Rows.Count and Columns.Count give it.
    virtual long RowsCount() HOST_UNSUPPORTED("Range.Rows.Count");
    virtual long ColumnsCount() HOST_UNSUPPORTED("Range.Columns.Count");
    virtual Ref<host::Range> EntireRow() HOST_UNSUPPORTED("Range.EntireRow");
    virtual Ref<host::Range> EntireColumn() HOST_UNSUPPORTED("Range.EntireColumn");
    // Cells(row, column) relative to the first cell of the first area, 1-based; may lie outside the range.
    virtual Ref<host::Range> Cells(long row, long column) HOST_UNSUPPORTED("Range.Cells");
    // Range("B2") relative to this range's first cell, as the host resolves it.
    virtual Ref<host::Range> RangeAt(const std::string& address) HOST_UNSUPPORTED("Range.Range");
    virtual Ref<host::Range> Offset(long rows, long columns) HOST_UNSUPPORTED("Range.Offset");
    virtual Ref<host::Range> Resize(long rows, long columns) HOST_UNSUPPORTED("Range.Resize");
    virtual std::string Address(const AddressOptions& options = {}) HOST_UNSUPPORTED("Range.Address");
    virtual Ref<host::Range> MergeArea() HOST_UNSUPPORTED("Range.MergeArea");
    virtual Ref<host::Range> CurrentRegion() HOST_UNSUPPORTED("Range.CurrentRegion");

    // Contents. Value reads the first cell; Values reads the first area as a block.
    virtual host::Value Value() HOST_UNSUPPORTED("Range.Value");
    virtual void SetValue(const host::Value& value) HOST_UNSUPPORTED("Range.Value");
    virtual Matrix Values() HOST_UNSUPPORTED("Range.Value");
    virtual void SetValues(const Matrix& values) HOST_UNSUPPORTED("Range.Value");
    virtual std::string Text() HOST_UNSUPPORTED("Range.Text");
    virtual std::string Formula() HOST_UNSUPPORTED("Range.Formula");
    virtual void SetFormula(const std::string& formula) HOST_UNSUPPORTED("Range.Formula");
    virtual std::string FormulaR1C1() HOST_UNSUPPORTED("Range.FormulaR1C1");
    virtual void SetFormulaR1C1(const std::string& formula) HOST_UNSUPPORTED("Range.FormulaR1C1");
    virtual std::string FormulaLocal() HOST_UNSUPPORTED("Range.FormulaLocal");
    virtual void SetFormulaLocal(const std::string& formula) HOST_UNSUPPORTED("Range.FormulaLocal");
    // Block formulas of the first area (A1 text, or the constant's text).
    virtual Matrix Formulas() HOST_UNSUPPORTED("Range.Formula");
    virtual void SetFormulas(const Matrix& formulas) HOST_UNSUPPORTED("Range.Formula");
    // True, False, or Null (empty Value) when the range mixes both.
    virtual host::Value HasFormula() HOST_UNSUPPORTED("Range.HasFormula");
    virtual std::string NumberFormat() HOST_UNSUPPORTED("Range.NumberFormat");
    virtual void SetNumberFormat(const std::string& format) HOST_UNSUPPORTED("Range.NumberFormat");
    virtual std::string NumberFormatLocal() HOST_UNSUPPORTED("Range.NumberFormatLocal");
    virtual void SetNumberFormatLocal(const std::string& format) HOST_UNSUPPORTED("Range.NumberFormatLocal");

    // Formats
    virtual Ref<host::Interior> Interior() HOST_UNSUPPORTED("Range.Interior");
    virtual Ref<host::Font> Font() HOST_UNSUPPORTED("Range.Font");
    virtual Ref<host::Borders> Borders() HOST_UNSUPPORTED("Range.Borders");
    virtual Ref<host::Characters> Characters(long start, std::optional<long> length = std::nullopt)
        HOST_UNSUPPORTED("Range.Characters");
    virtual host::Value HorizontalAlignment() HOST_UNSUPPORTED("Range.HorizontalAlignment");
    virtual void SetHorizontalAlignment(long alignment) HOST_UNSUPPORTED("Range.HorizontalAlignment");
    virtual host::Value VerticalAlignment() HOST_UNSUPPORTED("Range.VerticalAlignment");
    virtual void SetVerticalAlignment(long alignment) HOST_UNSUPPORTED("Range.VerticalAlignment");
    virtual host::Value WrapText() HOST_UNSUPPORTED("Range.WrapText");
    virtual void SetWrapText(bool on) HOST_UNSUPPORTED("Range.WrapText");
    virtual host::Value Orientation() HOST_UNSUPPORTED("Range.Orientation");
    virtual void SetOrientation(long degrees) HOST_UNSUPPORTED("Range.Orientation");
    virtual host::Value IndentLevel() HOST_UNSUPPORTED("Range.IndentLevel");
    virtual void SetIndentLevel(long level) HOST_UNSUPPORTED("Range.IndentLevel");
    virtual host::Value ShrinkToFit() HOST_UNSUPPORTED("Range.ShrinkToFit");
    virtual void SetShrinkToFit(bool on) HOST_UNSUPPORTED("Range.ShrinkToFit");
    virtual host::Value MergeCells() HOST_UNSUPPORTED("Range.MergeCells");
    virtual void SetMergeCells(bool on) HOST_UNSUPPORTED("Range.MergeCells");
    virtual void Merge() HOST_UNSUPPORTED("Range.Merge");
    virtual void UnMerge() HOST_UNSUPPORTED("Range.UnMerge");
    virtual host::Value ColumnWidth() HOST_UNSUPPORTED("Range.ColumnWidth");
    virtual void SetColumnWidth(double width) HOST_UNSUPPORTED("Range.ColumnWidth");
    virtual host::Value RowHeight() HOST_UNSUPPORTED("Range.RowHeight");
    virtual void SetRowHeight(double height) HOST_UNSUPPORTED("Range.RowHeight");
    // Hidden applies to whole rows or columns (EntireRow.Hidden / EntireColumn.Hidden).
    virtual host::Value Hidden() HOST_UNSUPPORTED("Range.Hidden");
    virtual void SetHidden(bool hidden) HOST_UNSUPPORTED("Range.Hidden");
    // Position of the range's top-left corner and its size, in points.
    virtual double Left() HOST_UNSUPPORTED("Range.Left");
    virtual double Top() HOST_UNSUPPORTED("Range.Top");
    virtual double Width() HOST_UNSUPPORTED("Range.Width");
    virtual double Height() HOST_UNSUPPORTED("Range.Height");

    // Comments
    virtual Ref<host::Comment> Comment() HOST_UNSUPPORTED("Range.Comment");  // nullptr when none
    virtual Ref<host::Comment> AddComment(const std::string& text) HOST_UNSUPPORTED("Range.AddComment");
    virtual void ClearComments() HOST_UNSUPPORTED("Range.ClearComments");

    // Clearing
    virtual void ClearContents() HOST_UNSUPPORTED("Range.ClearContents");
    virtual void ClearFormats() HOST_UNSUPPORTED("Range.ClearFormats");
    virtual void Clear() HOST_UNSUPPORTED("Range.Clear");

    // Selection
    virtual void Select() HOST_UNSUPPORTED("Range.Select");
    virtual void Activate() HOST_UNSUPPORTED("Range.Activate");

    // Queries. SpecialCells raises "No cells were found." when nothing matches; areas come row by row.
    virtual Ref<host::Range> SpecialCells(long type, std::optional<long> value = std::nullopt)
        HOST_UNSUPPORTED("Range.SpecialCells");
    virtual Ref<host::Range> DirectDependents() HOST_UNSUPPORTED("Range.DirectDependents");
    virtual Ref<host::Range> Find(const std::string& what, bool whole = false) HOST_UNSUPPORTED("Range.Find");

    // Copy and paste. Copy without a destination copies to the host's clipboard.
    virtual void Copy(Ref<host::Range> destination = nullptr) HOST_UNSUPPORTED("Range.Copy");
    virtual void Cut(Ref<host::Range> destination = nullptr) HOST_UNSUPPORTED("Range.Cut");
    virtual void PasteSpecial(long paste = -4104, long operation = -4142, bool skip_blanks = false,
                              bool transpose = false) HOST_UNSUPPORTED("Range.PasteSpecial");

    // Editing
    virtual void Sort(const SortOptions& options) HOST_UNSUPPORTED("Range.Sort");
    virtual void AutoFill(Ref<host::Range> destination, long type = 0) HOST_UNSUPPORTED("Range.AutoFill");
    virtual void Insert(std::optional<long> shift = std::nullopt) HOST_UNSUPPORTED("Range.Insert");
    virtual void Delete(std::optional<long> shift = std::nullopt) HOST_UNSUPPORTED("Range.Delete");
    // Returns True as the host does; a range with nothing to replace is not an error.
    virtual bool Replace(const std::string& what, const std::string& replacement, const ReplaceOptions& options = {})
        HOST_UNSUPPORTED("Range.Replace");

    // Names and conditional formats
    virtual Ref<host::Name> Name() HOST_UNSUPPORTED("Range.Name");
    // Defines a workbook-level name for this range (a "Sheet!name" text defines a sheet-level one).
    virtual void SetName(const std::string& name) HOST_UNSUPPORTED("Range.Name");
    virtual Ref<host::FormatConditions> FormatConditions() HOST_UNSUPPORTED("Range.FormatConditions");
    // What the first cell shows after conditional formats are applied.
    virtual Ref<host::DisplayFormat> DisplayFormat() HOST_UNSUPPORTED("Range.DisplayFormat");
};

}  // namespace host
