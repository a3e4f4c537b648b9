#include "sim/embedded_host.h"

#include "sim/app/application.h"
#include "sim/app/user_wiring.h"
#include "sim/format/conditional_formats.h"

namespace sim {

EmbeddedHost::EmbeddedHost() : services_(std::make_shared<Services>()), platform_(services_->app->Platform()) {
    ConnectUserServices(services_);
    format::Install(*services_);
}

host::Ref<host::Application> EmbeddedHost::Application() const { return std::make_shared<SimApplication>(services_); }

host::Ref<host::Platform> EmbeddedHost::Platform() const { return platform_; }

}  // namespace sim
