// Connects the user-facing services to the rest of the embedded host: the questions the workbook model puts
// to the user, the application the prompts act on, and the files the host holds open.
#pragma once

#include "sim/services.h"

namespace sim {

void ConnectUserServices(const ServicesRef& services);

}  // namespace sim
