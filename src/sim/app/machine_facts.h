// The facts about the machine that an environment report shows. The embedded host answers with settable
// stand-ins rather than asking the real machine, so reports are the same on every run.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

struct MachineFacts {
    std::string computer_name = "QUORLEX-PC";
    std::string login_user_name = "user";
    std::string domain_name = "WORKGROUP";
    // Addresses of the network adapters that have any, in adapter order.
    std::vector<std::string> network_addresses = {"192.168.0.10"};
    // Environment variables of the embedded machine, by name as written (looked up without regard to case).
    std::map<std::string, std::string> environment = {{"ProgramFiles", "/opt"}};
};

}  // namespace sim
