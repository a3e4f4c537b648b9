// The embedded host with its .xlsx files and the add-in connected, as the real host starts up with the add-in
// installed: the command bar exists and clicks reach the add-in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addin/shell/add_in_designer.h"
#include "sim/embedded_host.h"
#include "sim/faults/fault_host.h"
#include "sim/io/xlsx_file_service.h"

namespace cli {

class ConnectedHost {
public:
    // With a fault switch the add-in is connected through it: every host call the add-in makes is counted and
    // may be made to fail (tests of how the add-in survives failures).
    explicit ConnectedHost(sim::faults::SwitchRef fault_switch = nullptr);
    ~ConnectedHost();
    ConnectedHost(const ConnectedHost&) = delete;
    ConnectedHost& operator=(const ConnectedHost&) = delete;

    sim::EmbeddedHost& host() { return host_; }
    host::Ref<host::Application> app() { return host_.Application(); }
    sim::User& user() { return host_.user(); }
    addin::AddInDesigner1& addin() { return addin_; }
    // Reads a book the run will open later on a worker thread meanwhile (see sim::io::BookReadAhead).
    void ReadAhead(const std::string& path) { files_->ReadAhead(path); }
    // What the files read or saved could not keep (parts dropped on saving ...), book by book.
    std::vector<std::string> FileWarnings();

private:
    sim::EmbeddedHost host_;
    std::shared_ptr<sim::io::XlsxFileService> files_;
    addin::AddInDesigner1 addin_;
};

// Shows the host's status-bar texts and the progress window's lines on one updating stderr line, only while
// stderr is a terminal.
void ShowProgressOnTerminal(ConnectedHost& host);

}  // namespace cli
