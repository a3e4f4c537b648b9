// The embedded host's Range: a sheet and a list of areas. Contents, shape, addresses and selection live in
// range_object.cpp; SpecialCells and names in range_queries.cpp. Further groups of members (formats, comments,
// copy and paste, sort, fill, insert, replace) are declared here and defined in files of their own.
#pragma once

#include <memory>
#include <vector>

#include "host/range.h"
#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

class SimRange : public host::Range {
public:
    SimRange(ServicesRef services, std::shared_ptr<SheetData> sheet, std::vector<Area> areas);

    const std::shared_ptr<SheetData>& SheetPtr() const { return sheet_; }
    const std::vector<Area>& AreaList() const { return areas_; }

    // Shape and position
    host::Ref<host::Worksheet> Worksheet() override;
    std::vector<host::Ref<host::Range>> Areas() override;
    long long Count() override;
    long Row() override;
    long Column() override;
    host::Ref<host::Range> Rows() override;
    host::Ref<host::Range> Columns() override;
    long RowsCount() override;
    long ColumnsCount() override;
    host::Ref<host::Range> EntireRow() override;
    host::Ref<host::Range> EntireColumn() override;
    host::Ref<host::Range> Cells(long row, long column) override;
    host::Ref<host::Range> RangeAt(const std::string& address) override;
    host::Ref<host::Range> Offset(long rows, long columns) override;
    host::Ref<host::Range> Resize(long rows, long columns) override;
    std::string Address(const host::AddressOptions& options = {}) override;
    host::Ref<host::Range> MergeArea() override;  // range_merges.cpp

    // Contents
    host::Value Value() override;
    void SetValue(const host::Value& value) override;
    host::Matrix Values() override;
    void SetValues(const host::Matrix& values) override;
    std::string Text() override;
    std::string Formula() override;
    void SetFormula(const std::string& formula) override;
    std::string FormulaR1C1() override;
    void SetFormulaR1C1(const std::string& formula) override;
    std::string FormulaLocal() override;
    void SetFormulaLocal(const std::string& formula) override;
    host::Matrix Formulas() override;
    void SetFormulas(const host::Matrix& formulas) override;
    host::Value HasFormula() override;
    void ClearContents() override;
    void Clear() override;

    // Selection
    void Select() override;
    void Activate() override;

    // Formats (range_formats.cpp)
    std::string NumberFormat() override;
    void SetNumberFormat(const std::string& format) override;
    std::string NumberFormatLocal() override;
    void SetNumberFormatLocal(const std::string& format) override;
    host::Ref<host::Interior> Interior() override;
    host::Ref<host::Font> Font() override;
    host::Ref<host::Borders> Borders() override;
    host::Ref<host::Characters> Characters(long start, std::optional<long> length = std::nullopt) override;
    host::Value HorizontalAlignment() override;
    void SetHorizontalAlignment(long alignment) override;
    host::Value VerticalAlignment() override;
    void SetVerticalAlignment(long alignment) override;
    host::Value WrapText() override;
    void SetWrapText(bool on) override;
    host::Value Orientation() override;
    void SetOrientation(long degrees) override;
    host::Value IndentLevel() override;
    void SetIndentLevel(long level) override;
    host::Value ShrinkToFit() override;
    void SetShrinkToFit(bool on) override;
    void ClearFormats() override;

    // Merged cells (range_merges.cpp)
    host::Value MergeCells() override;
    void SetMergeCells(bool on) override;
    void Merge() override;
    void UnMerge() override;

    // Sizes and position (range_geometry.cpp)
    host::Value ColumnWidth() override;
    void SetColumnWidth(double width) override;
    host::Value RowHeight() override;
    void SetRowHeight(double height) override;
    host::Value Hidden() override;
    void SetHidden(bool hidden) override;
    double Left() override;
    double Top() override;
    double Width() override;
    double Height() override;

    // Comments (range_comments.cpp)
    host::Ref<host::Comment> Comment() override;
    host::Ref<host::Comment> AddComment(const std::string& text) override;
    void ClearComments() override;

    // Copy and paste (range_clipboard.cpp)
    void Copy(host::Ref<host::Range> destination = nullptr) override;
    void PasteSpecial(long paste = -4104, long operation = -4142, bool skip_blanks = false,
                      bool transpose = false) override;

    // Editing (range_editing.cpp)
    void Sort(const host::SortOptions& options) override;
    void AutoFill(host::Ref<host::Range> destination, long type = 0) override;
    void Insert(std::optional<long> shift = std::nullopt) override;
    void Delete(std::optional<long> shift = std::nullopt) override;
    bool Replace(const std::string& what, const std::string& replacement,
                 const host::ReplaceOptions& options = {}) override;
    host::Ref<host::Range> DirectDependents() override;

    // Queries and names (range_queries.cpp)
    host::Ref<host::Range> SpecialCells(long type, std::optional<long> value = std::nullopt) override;
    host::Ref<host::Name> Name() override;
    void SetName(const std::string& name) override;

    // Conditional formats (sim/format/format_condition_objects.cpp)
    host::Ref<host::FormatConditions> FormatConditions() override;
    host::Ref<host::DisplayFormat> DisplayFormat() override;

protected:
    // The sheet after checking that it still exists.
    SheetData& Sheet() const;
    GridSize Grid() const;
    const Area& First() const { return areas_.front(); }
    host::Ref<host::Range> Make(std::vector<Area> areas) const;

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    std::vector<Area> areas_;
};

}  // namespace sim
