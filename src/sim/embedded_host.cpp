#include "sim/embedded_host.h"

#include "sim/app/application.h"

namespace sim {

namespace {

// Stands in until the platform services exist: every member answers "not supported".
class PlatformStub : public host::Platform {};

}  // namespace

EmbeddedHost::EmbeddedHost() : services_(std::make_shared<Services>()), platform_(std::make_shared<PlatformStub>()) {}

host::Ref<host::Application> EmbeddedHost::Application() const { return std::make_shared<SimApplication>(services_); }

host::Ref<host::Platform> EmbeddedHost::Platform() const { return platform_; }

}  // namespace sim
