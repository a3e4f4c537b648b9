// The fault switch of the embedded host: the add-in can be connected through wrappers of the host's objects
// that count every call it makes and, when the switch says so, make one call (the k-th) or every call of a
// named member fail, with the host's error or with another exception. Tests use it to show that every
// command survives any host call failing; the wrappers are generated from the interface's headers.
#pragma once

#include <memory>
#include <string>

#include "host/application.h"
#include "host/platform.h"

namespace sim::faults {

class FaultSwitch {
public:
    enum class Kind {
        HostError,       // host::Error 1004, as the host fails a method
        OtherException,  // a std::runtime_error, as a broken runtime might throw
    };

    // From now on the k-th call (counted from this moment, 1-based) fails, once.
    void FailCall(long k, Kind kind = Kind::HostError);
    // From now on every call of the member ("Range.Value", "Application.SheetsInNewWorkbook") fails.
    void FailMember(std::string member, Kind kind = Kind::HostError);
    // No more failures; the count goes on.
    void Disarm();

    // Calls made through the wrappers since the switch was made.
    long Calls() const { return calls_; }
    // How many injected failures were raised.
    long Fired() const { return fired_; }

    // Asked by every wrapper before it forwards a call; throws when the call is to fail.
    void Enter(const char* member);

private:
    long calls_ = 0;
    long fail_at_ = 0;  // absolute call number, 0 for none
    std::string fail_member_;
    Kind kind_ = Kind::HostError;
    long fired_ = 0;
};

using SwitchRef = std::shared_ptr<FaultSwitch>;

// The application and platform as the add-in sees them through the switch.
host::Ref<host::Application> WithFaults(host::Ref<host::Application> application, SwitchRef fault_switch);
host::Ref<host::Platform> WithFaults(host::Ref<host::Platform> platform, SwitchRef fault_switch);

}  // namespace sim::faults
