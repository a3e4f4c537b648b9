// The embedded host's Worksheet: a handle onto one sheet's data.
#pragma once

#include <memory>

#include "host/worksheet.h"
#include "sim/services.h"

namespace sim {

class SimWorksheet : public host::Worksheet {
public:
    SimWorksheet(ServicesRef services, std::shared_ptr<SheetData> sheet);

    const std::shared_ptr<SheetData>& SheetPtr() const { return sheet_; }

    std::string Name() override;
    void SetName(const std::string& name) override;
    long Index() override;
    host::Ref<host::Workbook> Parent() override;

    host::Ref<host::Range> Cells() override;
    host::Ref<host::Range> Cells(long row, long column) override;
    host::Ref<host::Range> Range(const std::string& address) override;
    host::Ref<host::Range> Range(host::Ref<host::Range> cell1, host::Ref<host::Range> cell2) override;
    host::Ref<host::Range> Rows(long row) override;
    host::Ref<host::Range> Columns(long column) override;
    host::Ref<host::Range> UsedRange() override;

    void Activate() override;
    void Select(bool replace = true) override;
    void Delete() override;
    void Copy(host::Ref<host::Worksheet> before = nullptr, host::Ref<host::Worksheet> after = nullptr) override;

    long Visible() override;
    void SetVisible(long visibility) override;

    bool ProtectContents() override;
    void Protect(const std::string& password = {}) override;
    void Unprotect(std::optional<std::string> password = std::nullopt) override;

    bool FilterMode() override;
    void ShowAllData() override;

    host::Ref<host::Names> Names() override;
    // Drawing objects, pasting and standard sizes (worksheet_drawing.cpp)
    host::Ref<host::Shapes> Shapes() override;
    void Paste(host::Ref<host::Range> destination = nullptr) override;
    double StandardWidth() override;
    double StandardHeight() override;

protected:
    SheetData& Sheet() const;

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
};

}  // namespace sim
