// The whole embedded host: it owns the services and hands out the host's Application and Platform objects.
#pragma once

#include "host/application.h"
#include "host/platform.h"
#include "sim/services.h"

namespace sim {

class EmbeddedHost {
public:
    EmbeddedHost();

    host::Ref<host::Application> Application() const;
    host::Ref<host::Platform> Platform() const;

    // Direct access for the services' owners, tests and the command line.
    Services& services() { return *services_; }
    const ServicesRef& shared_services() const { return services_; }
    // The user who answers the host's prompts and acts on forms and command bars.
    User& user() { return services_->app->GetUser(); }
    AppServices& app() { return *services_->app; }

private:
    ServicesRef services_;
    host::Ref<host::Platform> platform_;
};

}  // namespace sim
