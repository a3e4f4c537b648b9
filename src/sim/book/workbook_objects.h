// The embedded host's Workbook and Workbooks.
#pragma once

#include <memory>

#include "host/workbook.h"
#include "sim/services.h"

namespace sim {

class SimWorkbook : public host::Workbook {
public:
    SimWorkbook(ServicesRef services, std::shared_ptr<BookData> book);

    const std::shared_ptr<BookData>& BookPtr() const { return book_; }

    std::string Name() override;
    std::string FullName() override;
    std::string Path() override;
    host::Ref<host::Sheets> Sheets() override;
    host::Ref<host::Sheets> Worksheets() override;
    host::Ref<host::Worksheet> ActiveSheet() override;
    host::Ref<host::Names> Names() override;
    host::Ref<host::Windows> Windows() override;
    host::Ref<host::Window> NewWindow() override;  // in sim/app/window_objects.cpp
    void Activate() override;
    void Close(std::optional<bool> save_changes = std::nullopt) override;
    void Save() override;
    void SaveAs(const std::string& filename, std::optional<long> file_format = std::nullopt) override;
    void SaveCopyAs(const std::string& filename) override;
    bool Saved() override;
    void SetSaved(bool saved) override;
    bool ReadOnly() override;

protected:
    BookData& Book() const;

    ServicesRef services_;
    std::shared_ptr<BookData> book_;
};

class SimWorkbooks : public host::Workbooks {
public:
    explicit SimWorkbooks(ServicesRef services) : services_(std::move(services)) {}

    long Count() override;
    host::Ref<host::Workbook> Item(long index) override;
    host::Ref<host::Workbook> Item(const std::string& name) override;
    host::Ref<host::Workbook> Add() override;
    host::Ref<host::Workbook> Open(const std::string& filename, std::optional<long> update_links = std::nullopt,
                                   std::optional<bool> read_only = std::nullopt) override;

private:
    ServicesRef services_;
};

}  // namespace sim
