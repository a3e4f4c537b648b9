#include <stdexcept>

#include "host/error.h"
#include "sim/faults/fault_host.h"

namespace sim::faults {

void FaultSwitch::FailCall(long k, Kind kind) {
    fail_at_ = k > 0 ? calls_ + k : 0;
    kind_ = kind;
}

void FaultSwitch::FailMember(std::string member, Kind kind) {
    fail_member_ = std::move(member);
    kind_ = kind;
}

void FaultSwitch::Disarm() {
    fail_at_ = 0;
    fail_member_.clear();
}

void FaultSwitch::Enter(const char* member) {
    ++calls_;
    if (calls_ != fail_at_ && (fail_member_.empty() || fail_member_ != member)) return;
    ++fired_;
    const std::string what = std::string("injected fault: ") + member;
    if (kind_ == Kind::HostError) throw host::MethodFailed(what);
    throw std::runtime_error(what);
}

}  // namespace sim::faults
