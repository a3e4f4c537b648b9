// Worksheets and the sheets collection.
#include "host/worksheet.h"
#include "com/adapter/automation_object.h"

namespace com {
namespace {

class ComWorksheet : public host::Worksheet, public AutomationObject {
public:
    using AutomationObject::AutomationObject;

    std::string Name() override { return Get<std::string>(L"Name"); }
    void SetName(const std::string& name) override { Put(L"Name", name); }
    long Index() override { return Get<long>(L"Index"); }
    host::Ref<host::Workbook> Parent() override { return Object<host::Workbook>(L"Parent"); }

    host::Ref<host::Range> Cells() override { return Object<host::Range>(L"Cells"); }
    host::Ref<host::Range> Cells(long row, long column) override { return Object<host::Range>(L"Cells", row, column); }
    host::Ref<host::Range> Range(const std::string& address) override { return Object<host::Range>(L"Range", address); }
    host::Ref<host::Range> Range(host::Ref<host::Range> cell1, host::Ref<host::Range> cell2) override {
        return Object<host::Range>(L"Range", cell1, cell2);
    }
    host::Ref<host::Range> Rows(long row) override { return Object<host::Range>(L"Rows", row); }
    host::Ref<host::Range> Columns(long column) override { return Object<host::Range>(L"Columns", column); }
    host::Ref<host::Range> UsedRange() override { return Object<host::Range>(L"UsedRange"); }

    void Activate() override { Call(L"Activate"); }
    void Select(bool replace) override { Call(L"Select", replace); }
    void Delete() override { Call(L"Delete"); }
    void Copy(host::Ref<host::Worksheet> before, host::Ref<host::Worksheet> after) override {
        Call(L"Copy", before, after);
    }
    void Move(host::Ref<host::Worksheet> before, host::Ref<host::Worksheet> after) override {
        Call(L"Move", before, after);
    }
    long Visible() override { return Get<long>(L"Visible"); }
    void SetVisible(long visibility) override { Put(L"Visible", visibility); }
    bool ProtectContents() override { return Get<bool>(L"ProtectContents"); }
    void Protect(const std::string& password) override { Call(L"Protect", Optional(password)); }
    void Unprotect(std::optional<std::string> password) override { Call(L"Unprotect", password); }
    bool FilterMode() override { return Get<bool>(L"FilterMode"); }
    void ShowAllData() override { Call(L"ShowAllData"); }
    host::Ref<host::Names> Names() override { return Object<host::Names>(L"Names"); }
    host::Ref<host::Shapes> Shapes() override { return Object<host::Shapes>(L"Shapes"); }
    void Paste(host::Ref<host::Range> destination) override { Call(L"Paste", destination); }
    double StandardWidth() override { return Get<double>(L"StandardWidth"); }
    double StandardHeight() override { return Get<double>(L"StandardHeight"); }
};

class ComSheets : public host::Sheets, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::Worksheet> Item(long index) override { return Object<host::Worksheet>(L"Item", index); }
    host::Ref<host::Worksheet> Item(const std::string& name) override { return Object<host::Worksheet>(L"Item", name); }
    host::Ref<host::Worksheet> Add(host::Ref<host::Worksheet> before, host::Ref<host::Worksheet> after,
                                   long count) override {
        return Object<host::Worksheet>(L"Add", before, after, count);
    }
    void Copy() override { Call(L"Copy"); }
};

}  // namespace

QUORLEX_DEFINE_WRAP(Worksheet, ComWorksheet)
QUORLEX_DEFINE_WRAP(Sheets, ComSheets)

}  // namespace com
