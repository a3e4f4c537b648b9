// The embedded host's WorksheetFunction: the few functions called from code rather than from formulas.
#pragma once

#include "host/application.h"
#include "sim/services.h"

namespace sim {

class SimWorksheetFunction : public host::WorksheetFunction {
public:
    explicit SimWorksheetFunction(ServicesRef services) : services_(std::move(services)) {}

    // Non-empty cells; a formula cell counts even when its result is "".
    double CountA(const std::vector<host::Ref<host::Range>>& ranges) override;
    // The largest number; texts and logicals in cells are skipped; 0 when there is none; an error fails.
    double Max(const std::vector<host::Ref<host::Range>>& ranges) override;

private:
    ServicesRef services_;
};

}  // namespace sim
