// The embedded host's Sheets collection of a workbook, in tab order (hidden sheets included).
#pragma once

#include <memory>

#include "host/worksheet.h"
#include "sim/services.h"

namespace sim {

class SimSheets : public host::Sheets {
public:
    SimSheets(ServicesRef services, std::shared_ptr<BookData> book);

    long Count() override;
    host::Ref<host::Worksheet> Item(long index) override;
    host::Ref<host::Worksheet> Item(const std::string& name) override;
    host::Ref<host::Worksheet> Add(host::Ref<host::Worksheet> before = nullptr,
                                   host::Ref<host::Worksheet> after = nullptr, long count = 1) override;
    void Copy() override;

private:
    BookData& Book() const;

    ServicesRef services_;
    std::shared_ptr<BookData> book_;
};

}  // namespace sim
