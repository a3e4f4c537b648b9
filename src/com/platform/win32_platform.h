// The platform services on Windows: message boxes, waiting and pending events, the user forms as Win32
// windows, the documents folder, files and the machine's facts.
#pragma once

#include "com/automation/windows_api.h"

#include "com/automation/com_ref.h"
#include "com/platform/forms_runtime.h"
#include "host/platform.h"

namespace com {

class Win32Platform : public host::Platform {
public:
    // The host application gives the window that owns message boxes and forms (its Hwnd).
    explicit Win32Platform(ComRef<IDispatch> application);

    long MsgBox(const host::MessageBoxRequest& request) override;
    void Sleep(long milliseconds) override;
    void DoEvents() override;
    host::FormsRuntime& Forms() override { return forms_; }

    std::string DocumentsFolder() override;
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    void CreateFolder(const std::string& path) override;
    void CopyFile(const std::string& from, const std::string& to, bool overwrite) override;
    void DeleteFile(const std::string& path) override;
    host::FileTime FileDateTime(const std::string& path) override;
    std::string FileNameOf(const std::string& path) override;

    std::string ComputerName() override;
    std::string LoginUserName() override;
    std::string DomainName() override;
    std::vector<std::string> NetworkAddresses() override;
    std::string Environ(const std::string& name) override;

    // The host's main window, or the active window when the host does not tell.
    HWND OwnerWindow();

private:
    ComRef<IDispatch> application_;
    Win32FormsRuntime forms_;
};

// Lets the thread's pending window messages run (the host's DoEvents).
void PumpPendingMessages();

}  // namespace com
