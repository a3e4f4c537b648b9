#include "cli/connected_host.h"

#include <unistd.h>

#include <iostream>

#include "sim/app/settings.h"
#include "sim/services.h"

namespace cli {

ConnectedHost::ConnectedHost(sim::faults::SwitchRef fault_switch) {
    files_ = sim::io::InstallXlsxFiles(host_.services());
    if (fault_switch)
        addin_.OnConnection(sim::faults::WithFaults(host_.Application(), fault_switch),
                            sim::faults::WithFaults(host_.Platform(), fault_switch));
    else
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

void ShowProgressOnTerminal(ConnectedHost& host) {
    if (!isatty(STDERR_FILENO)) return;
    host.user().SetRecordObserver([](const sim::Interaction& i) {
        if ((i.kind != "Form" && i.kind != "Repaint") || i.text.empty()) return;
        std::string line = i.text;
        for (auto& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        std::cerr << "\r\x1b[2K" << line << std::flush;
    });
    host.host().services().settings.status_bar_observer = [](const host::Value& v) {
        if (v.IsText())
            std::cerr << "\r\x1b[2K" << v.Text() << std::flush;
        else
            std::cerr << "\r\x1b[2K" << std::flush;
    };
}

}  // namespace cli
