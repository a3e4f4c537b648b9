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
    host::Ref<host::Range> MergeArea() override;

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
