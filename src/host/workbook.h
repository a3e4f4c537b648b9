// Workbooks, their collection, and defined names.
#pragma once

#include <optional>
#include <string>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

class Workbook {
public:
    virtual ~Workbook() = default;
    virtual std::string Name() HOST_UNSUPPORTED("Workbook.Name");
    // Path and name; just the name for a book never saved.
    virtual std::string FullName() HOST_UNSUPPORTED("Workbook.FullName");
    // The folder without a trailing separator; empty for a book never saved.
    virtual std::string Path() HOST_UNSUPPORTED("Workbook.Path");
    virtual Ref<host::Sheets> Sheets() HOST_UNSUPPORTED("Workbook.Sheets");
    virtual Ref<host::Sheets> Worksheets() HOST_UNSUPPORTED("Workbook.Worksheets");
    virtual Ref<host::Worksheet> ActiveSheet() HOST_UNSUPPORTED("Workbook.ActiveSheet");
    virtual Ref<host::Names> Names() HOST_UNSUPPORTED("Workbook.Names");
    virtual Ref<host::Windows> Windows() HOST_UNSUPPORTED("Workbook.Windows");
    virtual Ref<host::Window> NewWindow() HOST_UNSUPPORTED("Workbook.NewWindow");
    virtual void Activate() HOST_UNSUPPORTED("Workbook.Activate");
    // With save_changes unset and alerts on, an unsaved book asks the user.
    virtual void Close(std::optional<bool> save_changes = std::nullopt) HOST_UNSUPPORTED("Workbook.Close");
    virtual void Save() HOST_UNSUPPORTED("Workbook.Save");
    virtual void SaveAs(const std::string& filename, std::optional<long> file_format = std::nullopt)
        HOST_UNSUPPORTED("Workbook.SaveAs");
    virtual void SaveCopyAs(const std::string& filename) HOST_UNSUPPORTED("Workbook.SaveCopyAs");
    virtual bool Saved() HOST_UNSUPPORTED("Workbook.Saved");
    virtual void SetSaved(bool saved) HOST_UNSUPPORTED("Workbook.Saved");
    virtual bool ReadOnly() HOST_UNSUPPORTED("Workbook.ReadOnly");
};

class Workbooks {
public:
    virtual ~Workbooks() = default;
    virtual long Count() HOST_UNSUPPORTED("Workbooks.Count");
    virtual Ref<host::Workbook> Item(long index) HOST_UNSUPPORTED("Workbooks.Item");
    // By name, without regard to letter case; a missing book raises error 9.
    virtual Ref<host::Workbook> Item(const std::string& name) HOST_UNSUPPORTED("Workbooks.Item");
    // A new book "BookN" with SheetsInNewWorkbook sheets; it becomes active in a window of its own.
    virtual Ref<host::Workbook> Add() HOST_UNSUPPORTED("Workbooks.Add");
    virtual Ref<host::Workbook> Open(const std::string& filename, std::optional<long> update_links = std::nullopt,
                                     std::optional<bool> read_only = std::nullopt) HOST_UNSUPPORTED("Workbooks.Open");
};

class Name {
public:
    virtual ~Name() = default;
    // "name" for a workbook-level name, "Sheet1!name" for a sheet-level one.
    virtual std::string GetName() HOST_UNSUPPORTED("Name.Name");  // Name.Name (a member cannot share its class name)
    virtual void SetName(const std::string& name) HOST_UNSUPPORTED("Name.Name");
    // The reference in formula form: "=Sheet1!$A$1:$B$2", "='My Sheet'!$1:$1048576", "=#REF!$A$1".
    virtual std::string Value() HOST_UNSUPPORTED("Name.Value");
    virtual std::string RefersTo() HOST_UNSUPPORTED("Name.RefersTo");
    virtual void SetRefersTo(const std::string& formula) HOST_UNSUPPORTED("Name.RefersTo");
    virtual std::string RefersToR1C1() HOST_UNSUPPORTED("Name.RefersToR1C1");
    // Fails when the name does not refer to a range.
    virtual Ref<host::Range> RefersToRange() HOST_UNSUPPORTED("Name.RefersToRange");
    virtual bool Visible() HOST_UNSUPPORTED("Name.Visible");
    virtual void Delete() HOST_UNSUPPORTED("Name.Delete");
};

// Defined names of a workbook (or of one sheet), in the host's order: sorted by name without regard to case.
class Names {
public:
    virtual ~Names() = default;
    virtual long Count() HOST_UNSUPPORTED("Names.Count");
    virtual Ref<host::Name> Item(long index) HOST_UNSUPPORTED("Names.Item");
    virtual Ref<host::Name> Item(const std::string& name) HOST_UNSUPPORTED("Names.Item");
    virtual Ref<host::Name> Add(const std::string& name, const std::string& refers_to) HOST_UNSUPPORTED("Names.Add");
};

}  // namespace host
