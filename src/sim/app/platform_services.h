// The platform services of the embedded host: message boxes through the scripted user, waiting on a virtual
// clock, pending events through the forms runtime, the documents folder, files and machine facts.
#pragma once

#include <functional>
#include <string>

#include "host/platform.h"
#include "sim/app/machine_facts.h"
#include "sim/ui/forms_runtime.h"
#include "sim/ui/user.h"
#include "sim/ui/virtual_clock.h"

namespace sim {

class SimPlatform : public host::Platform {
public:
    SimPlatform(User& user, SimFormsRuntime& forms, VirtualClock& clock);

    long MsgBox(const host::MessageBoxRequest& request) override;
    void Sleep(long milliseconds) override;
    void DoEvents() override;
    host::FormsRuntime& Forms() override { return forms_; }

    std::string DocumentsFolder() override { return documents_folder_; }
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    void CreateFolder(const std::string& path) override;
    void CopyFile(const std::string& from, const std::string& to, bool overwrite = true) override;
    void DeleteFile(const std::string& path) override;
    host::FileTime FileDateTime(const std::string& path) override;
    std::string FileNameOf(const std::string& path) override;

    std::string ComputerName() override { return facts_.computer_name; }
    std::string LoginUserName() override { return facts_.login_user_name; }
    std::string DomainName() override { return facts_.domain_name; }
    std::vector<std::string> NetworkAddresses() override { return facts_.network_addresses; }
    std::string Environ(const std::string& name) override;

    // Settings of the embedded machine.
    void SetDocumentsFolder(std::string folder) { documents_folder_ = std::move(folder); }
    MachineFacts& Facts() { return facts_; }
    // Tells whether the host holds a file open; such a file cannot be replaced or deleted, as on Windows.
    void SetOpenFileProbe(std::function<bool(const std::string&)> probe) { open_in_host_ = std::move(probe); }

    // The user's Documents folder: $HOME/Documents.
    static std::string DefaultDocumentsFolder();

private:
    bool OpenInHost(const std::string& path) const;

    User& user_;
    SimFormsRuntime& forms_;
    VirtualClock& clock_;
    std::string documents_folder_;
    MachineFacts facts_;
    std::function<bool(const std::string&)> open_in_host_;
};

}  // namespace sim
