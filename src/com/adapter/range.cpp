// Ranges.
#include "host/range.h"
#include "com/adapter/automation_object.h"

namespace com {
namespace {

class ComRange : public host::Range, public AutomationObject {
public:
    using AutomationObject::AutomationObject;

    host::Ref<host::Worksheet> Worksheet() override { return Object<host::Worksheet>(L"Worksheet"); }
    std::vector<host::Ref<host::Range>> Areas() override { return Items<host::Range>(L"Areas"); }
    // CountLarge (from version 12) does not overflow on big ranges; older hosts only have Count.
    long long Count() override {
        try {
            return Get<long long>(L"CountLarge");
        } catch (const host::Error& e) {
            if (e.Number() != host::kErrUnsupported) throw;
            return Get<long long>(L"Count");
        }
    }
    long Row() override { return Get<long>(L"Row"); }
    long Column() override { return Get<long>(L"Column"); }
    host::Ref<host::Range> Rows() override { return Object<host::Range>(L"Rows"); }
    host::Ref<host::Range> Columns() override { return Object<host::Range>(L"Columns"); }
    long RowsCount() override { return Sub(L"Rows").Get<long>(L"Count"); }
    long ColumnsCount() override { return Sub(L"Columns").Get<long>(L"Count"); }
    host::Ref<host::Range> EntireRow() override { return Object<host::Range>(L"EntireRow"); }
    host::Ref<host::Range> EntireColumn() override { return Object<host::Range>(L"EntireColumn"); }
    host::Ref<host::Range> Cells(long row, long column) override { return Object<host::Range>(L"Cells", row, column); }
    host::Ref<host::Range> RangeAt(const std::string& address) override {
        return Object<host::Range>(L"Range", address);
    }
    host::Ref<host::Range> Offset(long rows, long columns) override {
        return Object<host::Range>(L"Offset", rows, columns);
    }
    host::Ref<host::Range> Resize(long rows, long columns) override {
        return Object<host::Range>(L"Resize", rows, columns);
    }
    std::string Address(const host::AddressOptions& o) override {
        return Get<std::string>(L"Address", o.row_absolute, o.column_absolute, static_cast<long>(o.reference_style),
                                o.external, o.relative_to);
    }
    host::Ref<host::Range> MergeArea() override { return Object<host::Range>(L"MergeArea"); }
    host::Ref<host::Range> CurrentRegion() override { return Object<host::Range>(L"CurrentRegion"); }

    // The host hands a range of several cells its values as an array; Value means the first cell.
    host::Value Value() override { return Get<host::Value>(L"Value"); }
    void SetValue(const host::Value& value) override { Put(L"Value", value); }
    host::Matrix Values() override { return Get<host::Matrix>(L"Value"); }
    void SetValues(const host::Matrix& values) override { Put(L"Value", values); }
    std::string Text() override { return Get<std::string>(L"Text"); }
    std::string Formula() override { return Get<std::string>(L"Formula"); }
    void SetFormula(const std::string& formula) override { Put(L"Formula", formula); }
    std::string FormulaR1C1() override { return Get<std::string>(L"FormulaR1C1"); }
    void SetFormulaR1C1(const std::string& formula) override { Put(L"FormulaR1C1", formula); }
    std::string FormulaLocal() override { return Get<std::string>(L"FormulaLocal"); }
    void SetFormulaLocal(const std::string& formula) override { Put(L"FormulaLocal", formula); }
    host::Matrix Formulas() override { return Get<host::Matrix>(L"Formula"); }
    void SetFormulas(const host::Matrix& formulas) override { Put(L"Formula", formulas); }
    host::Value HasFormula() override { return Get<host::Value>(L"HasFormula"); }
    std::string NumberFormat() override { return Get<std::string>(L"NumberFormat"); }
    void SetNumberFormat(const std::string& format) override { Put(L"NumberFormat", format); }
    std::string NumberFormatLocal() override { return Get<std::string>(L"NumberFormatLocal"); }
    void SetNumberFormatLocal(const std::string& format) override { Put(L"NumberFormatLocal", format); }

    host::Ref<host::Interior> Interior() override { return Object<host::Interior>(L"Interior"); }
    host::Ref<host::Font> Font() override { return Object<host::Font>(L"Font"); }
    host::Ref<host::Borders> Borders() override { return Object<host::Borders>(L"Borders"); }
    host::Ref<host::Characters> Characters(long start, std::optional<long> length) override {
        return Object<host::Characters>(L"Characters", start, length);
    }
    host::Value HorizontalAlignment() override { return Get<host::Value>(L"HorizontalAlignment"); }
    void SetHorizontalAlignment(long alignment) override { Put(L"HorizontalAlignment", alignment); }
    host::Value VerticalAlignment() override { return Get<host::Value>(L"VerticalAlignment"); }
    void SetVerticalAlignment(long alignment) override { Put(L"VerticalAlignment", alignment); }
    host::Value WrapText() override { return Get<host::Value>(L"WrapText"); }
    void SetWrapText(bool on) override { Put(L"WrapText", on); }
    host::Value Orientation() override { return Get<host::Value>(L"Orientation"); }
    void SetOrientation(long degrees) override { Put(L"Orientation", degrees); }
    host::Value IndentLevel() override { return Get<host::Value>(L"IndentLevel"); }
    void SetIndentLevel(long level) override { Put(L"IndentLevel", level); }
    host::Value ShrinkToFit() override { return Get<host::Value>(L"ShrinkToFit"); }
    void SetShrinkToFit(bool on) override { Put(L"ShrinkToFit", on); }
    host::Value MergeCells() override { return Get<host::Value>(L"MergeCells"); }
    void SetMergeCells(bool on) override { Put(L"MergeCells", on); }
    void Merge() override { Call(L"Merge"); }
    void UnMerge() override { Call(L"UnMerge"); }
    host::Value ColumnWidth() override { return Get<host::Value>(L"ColumnWidth"); }
    void SetColumnWidth(double width) override { Put(L"ColumnWidth", width); }
    host::Value RowHeight() override { return Get<host::Value>(L"RowHeight"); }
    void SetRowHeight(double height) override { Put(L"RowHeight", height); }
    host::Value Hidden() override { return Get<host::Value>(L"Hidden"); }
    void SetHidden(bool hidden) override { Put(L"Hidden", hidden); }
    double Left() override { return Get<double>(L"Left"); }
    double Top() override { return Get<double>(L"Top"); }
    double Width() override { return Get<double>(L"Width"); }
    double Height() override { return Get<double>(L"Height"); }

    host::Ref<host::Comment> Comment() override { return Object<host::Comment>(L"Comment"); }
    host::Ref<host::Comment> AddComment(const std::string& text) override {
        return Object<host::Comment>(L"AddComment", text);
    }
    void ClearComments() override { Call(L"ClearComments"); }

    void ClearContents() override { Call(L"ClearContents"); }
    void ClearFormats() override { Call(L"ClearFormats"); }
    void Clear() override { Call(L"Clear"); }

    void Select() override { Call(L"Select"); }
    void Activate() override { Call(L"Activate"); }

    host::Ref<host::Range> SpecialCells(long type, std::optional<long> value) override {
        return Object<host::Range>(L"SpecialCells", type, value);
    }
    host::Ref<host::Range> DirectDependents() override { return Object<host::Range>(L"DirectDependents"); }
    host::Ref<host::Range> Find(const std::string& what, bool whole) override {
        return Object<host::Range>(L"Find", Named(L"What", what), Named(L"LookAt", whole ? 1L : 2L));
    }

    void Copy(host::Ref<host::Range> destination) override { Call(L"Copy", destination); }
    void Cut(host::Ref<host::Range> destination) override { Call(L"Cut", destination); }
    void PasteSpecial(long paste, long operation, bool skip_blanks, bool transpose) override {
        Call(L"PasteSpecial", paste, operation, skip_blanks, transpose);
    }

    void Sort(const host::SortOptions& o) override {
        Call(L"Sort", Named(L"Key1", o.key1), Named(L"Order1", static_cast<long>(o.order1)),
             Named(L"Header", static_cast<long>(o.header)), Named(L"MatchCase", o.match_case),
             Named(L"Orientation", static_cast<long>(o.orientation)));
    }
    void AutoFill(host::Ref<host::Range> destination, long type) override { Call(L"AutoFill", destination, type); }
    void Insert(std::optional<long> shift) override { Call(L"Insert", shift); }
    void Delete(std::optional<long> shift) override { Call(L"Delete", shift); }
    bool Replace(const std::string& what, const std::string& replacement, const host::ReplaceOptions& o) override {
        return Call<bool>(L"Replace", Named(L"What", what), Named(L"Replacement", replacement),
                          Named(L"LookAt", static_cast<long>(o.look_at)),
                          Named(L"SearchOrder", static_cast<long>(o.search_order)), Named(L"MatchCase", o.match_case));
    }

    host::Ref<host::Name> Name() override { return Object<host::Name>(L"Name"); }
    void SetName(const std::string& name) override { Put(L"Name", name); }
    host::Ref<host::FormatConditions> FormatConditions() override {
        return Object<host::FormatConditions>(L"FormatConditions");
    }
    host::Ref<host::DisplayFormat> DisplayFormat() override { return Object<host::DisplayFormat>(L"DisplayFormat"); }
};

}  // namespace

QUORLEX_DEFINE_WRAP(Range, ComRange)

}  // namespace com
