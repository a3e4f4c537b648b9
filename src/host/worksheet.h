// Worksheets and the sheets collection of a workbook.
#pragma once

#include <optional>
#include <string>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

class Worksheet {
public:
    virtual ~Worksheet() = default;

    virtual std::string Name() HOST_UNSUPPORTED("Worksheet.Name");
    // Refused names (longer than 31 characters, one of []:*?/\, empty, taken in the book) raise 1004.
    virtual void SetName(const std::string& name) HOST_UNSUPPORTED("Worksheet.Name");
    virtual long Index() HOST_UNSUPPORTED("Worksheet.Index");
    virtual Ref<host::Workbook> Parent() HOST_UNSUPPORTED("Worksheet.Parent");

    virtual Ref<host::Range> Cells() HOST_UNSUPPORTED("Worksheet.Cells");
    virtual Ref<host::Range> Cells(long row, long column) HOST_UNSUPPORTED("Worksheet.Cells");
    virtual Ref<host::Range> Range(const std::string& address) HOST_UNSUPPORTED("Worksheet.Range");
    virtual Ref<host::Range> Range(Ref<host::Range> cell1, Ref<host::Range> cell2) HOST_UNSUPPORTED("Worksheet.Range");
    virtual Ref<host::Range> Rows(long row) HOST_UNSUPPORTED("Worksheet.Rows");
    virtual Ref<host::Range> Columns(long column) HOST_UNSUPPORTED("Worksheet.Columns");
    virtual Ref<host::Range> UsedRange() HOST_UNSUPPORTED("Worksheet.UsedRange");

    virtual void Activate() HOST_UNSUPPORTED("Worksheet.Activate");
    virtual void Select(bool replace = true) HOST_UNSUPPORTED("Worksheet.Select");
    // Asks the user when alerts are on; the last visible sheet cannot be deleted.
    virtual void Delete() HOST_UNSUPPORTED("Worksheet.Delete");
    // Without before and after the copy goes into a new workbook, which becomes active.
    virtual void Copy(Ref<host::Worksheet> before = nullptr, Ref<host::Worksheet> after = nullptr)
        HOST_UNSUPPORTED("Worksheet.Copy");
    virtual void Move(Ref<host::Worksheet> before = nullptr, Ref<host::Worksheet> after = nullptr)
        HOST_UNSUPPORTED("Worksheet.Move");

    // xlSheetVisible, xlSheetHidden or xlSheetVeryHidden
    virtual long Visible() HOST_UNSUPPORTED("Worksheet.Visible");
    virtual void SetVisible(long visibility) HOST_UNSUPPORTED("Worksheet.Visible");

    virtual bool ProtectContents() HOST_UNSUPPORTED("Worksheet.ProtectContents");
    virtual void Protect(const std::string& password = {}) HOST_UNSUPPORTED("Worksheet.Protect");
    // A wrong or missing password for a protected sheet raises 1004.
    virtual void Unprotect(std::optional<std::string> password = std::nullopt) HOST_UNSUPPORTED("Worksheet.Unprotect");

    virtual bool FilterMode() HOST_UNSUPPORTED("Worksheet.FilterMode");
    virtual void ShowAllData() HOST_UNSUPPORTED("Worksheet.ShowAllData");

    virtual Ref<host::Names> Names() HOST_UNSUPPORTED("Worksheet.Names");
    virtual Ref<host::Shapes> Shapes() HOST_UNSUPPORTED("Worksheet.Shapes");
    // Pastes the clipboard at the destination (or the active cell).
    virtual void Paste(Ref<host::Range> destination = nullptr) HOST_UNSUPPORTED("Worksheet.Paste");
    virtual double StandardWidth() HOST_UNSUPPORTED("Worksheet.StandardWidth");
    virtual double StandardHeight() HOST_UNSUPPORTED("Worksheet.StandardHeight");
};

// The worksheets of a workbook, in tab order.
class Sheets {
public:
    virtual ~Sheets() = default;
    virtual long Count() HOST_UNSUPPORTED("Sheets.Count");
    virtual Ref<host::Worksheet> Item(long index) HOST_UNSUPPORTED("Sheets.Item");
    // Looked up without regard to letter case; a missing name raises error 9.
    virtual Ref<host::Worksheet> Item(const std::string& name) HOST_UNSUPPORTED("Sheets.Item");
    // Without before and after the new sheet goes before the active sheet. It becomes active.
    virtual Ref<host::Worksheet> Add(Ref<host::Worksheet> before = nullptr, Ref<host::Worksheet> after = nullptr,
                                     long count = 1) HOST_UNSUPPORTED("Sheets.Add");
    // Copies the selected sheets (or all) into a new workbook.
    virtual void Copy() HOST_UNSUPPORTED("Sheets.Copy");
};

}  // namespace host
