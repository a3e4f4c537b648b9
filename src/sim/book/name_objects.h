// The embedded host's Name and Names.
#pragma once

#include <memory>

#include "host/workbook.h"
#include "sim/services.h"

namespace sim {

class SimName : public host::Name {
public:
    SimName(ServicesRef services, std::shared_ptr<BookData> book, std::shared_ptr<NameData> name);

    std::string GetName() override;
    void SetName(const std::string& name) override;
    std::string Value() override;
    std::string RefersTo() override;
    void SetRefersTo(const std::string& formula) override;
    std::string RefersToR1C1() override;
    host::Ref<host::Range> RefersToRange() override;
    bool Visible() override;
    void Delete() override;

private:
    NameData& Data() const;

    ServicesRef services_;
    std::shared_ptr<BookData> book_;
    std::shared_ptr<NameData> name_;
};

class SimNames : public host::Names {
public:
    SimNames(ServicesRef services, std::shared_ptr<BookData> book, std::shared_ptr<SheetData> scope);

    long Count() override;
    host::Ref<host::Name> Item(long index) override;
    host::Ref<host::Name> Item(const std::string& name) override;
    host::Ref<host::Name> Add(const std::string& name, const std::string& refers_to) override;

private:
    std::vector<std::shared_ptr<NameData>> List() const;

    ServicesRef services_;
    std::shared_ptr<BookData> book_;
    std::shared_ptr<SheetData> scope_;  // null: all names of the book
};

// Sets a name's reference from a formula text, read in the view of the book and its active sheet.
void AssignReference(Services& services, BookData& book, NameData& name, const std::string& refers_to);

}  // namespace sim
