#include "cli/connected_host.h"

#include "sim/app/settings.h"
#include "sim/services.h"

namespace cli {

ConnectedHost::ConnectedHost() {
    files_ = sim::io::InstallXlsxFiles(host_.services());
    addin_.OnConnection(host_.Application(), host_.Platform());
}

ConnectedHost::~ConnectedHost() {
    // The host's own shutdown: the add-in's bar goes, without asking the host to quit a second time.
    addin_.ClearButtonBindings();
}

std::vector<std::string> ConnectedHost::FileWarnings() {
    std::vector<std::string> out;
    for (auto& book : host_.services().books.Books()) {
        for (auto& w : files_->Warnings(*book)) out.push_back(book->name + ": " + w);
    }
    return out;
}

}  // namespace cli
