// Workbooks, their collection and defined names.
#include "host/workbook.h"
#include "com/adapter/automation_object.h"

namespace com {
namespace {

class ComWorkbook : public host::Workbook, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    std::string Name() override { return Get<std::string>(L"Name"); }
    std::string FullName() override { return Get<std::string>(L"FullName"); }
    std::string Path() override { return Get<std::string>(L"Path"); }
    host::Ref<host::Sheets> Sheets() override { return Object<host::Sheets>(L"Sheets"); }
    host::Ref<host::Sheets> Worksheets() override { return Object<host::Sheets>(L"Worksheets"); }
    host::Ref<host::Worksheet> ActiveSheet() override { return Object<host::Worksheet>(L"ActiveSheet"); }
    host::Ref<host::Names> Names() override { return Object<host::Names>(L"Names"); }
    host::Ref<host::Windows> Windows() override { return Object<host::Windows>(L"Windows"); }
    host::Ref<host::Window> NewWindow() override { return Object<host::Window>(L"NewWindow"); }
    void Activate() override { Call(L"Activate"); }
    void Close(std::optional<bool> save_changes) override { Call(L"Close", save_changes); }
    void Save() override { Call(L"Save"); }
    void SaveAs(const std::string& filename, std::optional<long> file_format) override {
        Call(L"SaveAs", filename, file_format);
    }
    void SaveCopyAs(const std::string& filename) override { Call(L"SaveCopyAs", filename); }
    bool Saved() override { return Get<bool>(L"Saved"); }
    void SetSaved(bool saved) override { Put(L"Saved", saved); }
    bool ReadOnly() override { return Get<bool>(L"ReadOnly"); }
};

class ComWorkbooks : public host::Workbooks, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::Workbook> Item(long index) override { return Object<host::Workbook>(L"Item", index); }
    host::Ref<host::Workbook> Item(const std::string& name) override { return Object<host::Workbook>(L"Item", name); }
    host::Ref<host::Workbook> Add() override { return Object<host::Workbook>(L"Add"); }
    host::Ref<host::Workbook> Open(const std::string& filename, std::optional<long> update_links,
                                   std::optional<bool> read_only) override {
        return Object<host::Workbook>(L"Open", filename, update_links, read_only);
    }
};

class ComName : public host::Name, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    std::string GetName() override { return Get<std::string>(L"Name"); }
    void SetName(const std::string& name) override { Put(L"Name", name); }
    std::string Value() override { return Get<std::string>(L"Value"); }
    std::string RefersTo() override { return Get<std::string>(L"RefersTo"); }
    void SetRefersTo(const std::string& formula) override { Put(L"RefersTo", formula); }
    std::string RefersToR1C1() override { return Get<std::string>(L"RefersToR1C1"); }
    host::Ref<host::Range> RefersToRange() override { return Object<host::Range>(L"RefersToRange"); }
    bool Visible() override { return Get<bool>(L"Visible"); }
    void Delete() override { Call(L"Delete"); }
};

class ComNames : public host::Names, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::Name> Item(long index) override { return Object<host::Name>(L"Item", index); }
    host::Ref<host::Name> Item(const std::string& name) override { return Object<host::Name>(L"Item", name); }
    host::Ref<host::Name> Add(const std::string& name, const std::string& refers_to) override {
        return Object<host::Name>(L"Add", name, refers_to);
    }
};

}  // namespace

QUORLEX_DEFINE_WRAP(Workbook, ComWorkbook)
QUORLEX_DEFINE_WRAP(Workbooks, ComWorkbooks)
QUORLEX_DEFINE_WRAP(Name, ComName)
QUORLEX_DEFINE_WRAP(Names, ComNames)

}  // namespace com
