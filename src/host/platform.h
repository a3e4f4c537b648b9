// Services the add-in takes from its runtime and the operating system rather than from the spreadsheet host:
// message boxes, user forms, waiting, the documents folder, files and machine facts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/forms.h"
#include "host/fwd.h"
#include "host/value.h"

namespace host {

struct MessageBoxRequest {
    std::string prompt;
    long buttons = 0;  // vbOKOnly ... plus icon and default-button flags
    std::string title;
};

// Date and time of a file, as the file system reports it.
struct FileTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Shows a message box and returns the answer (vbOK, vbCancel, vbYes, vbNo ...).
    virtual long MsgBox(const MessageBoxRequest& request) HOST_UNSUPPORTED("MsgBox");
    virtual void Sleep(long milliseconds) HOST_UNSUPPORTED("Sleep");
    // Lets the host process pending events (user input to an open form).
    virtual void DoEvents() HOST_UNSUPPORTED("DoEvents");
    // The runtime that shows the add-in's user forms.
    virtual FormsRuntime& Forms() HOST_UNSUPPORTED("UserForms");

    // Files. Paths use the host's path separator.
    virtual std::string DocumentsFolder() HOST_UNSUPPORTED("Shell.SpecialFolders(MyDocuments)");
    virtual bool FileExists(const std::string& path) HOST_UNSUPPORTED("FileExists");
    virtual bool FolderExists(const std::string& path) HOST_UNSUPPORTED("FolderExists");
    virtual void CreateFolder(const std::string& path) HOST_UNSUPPORTED("MkDir");
    virtual void CopyFile(const std::string& from, const std::string& to, bool overwrite = true)
        HOST_UNSUPPORTED("FileSystemObject.CopyFile");
    virtual void DeleteFile(const std::string& path) HOST_UNSUPPORTED("Kill");
    virtual FileTime FileDateTime(const std::string& path) HOST_UNSUPPORTED("FileDateTime");
    // The file's name as the file system spells it (Dir).
    virtual std::string FileNameOf(const std::string& path) HOST_UNSUPPORTED("Dir");

    // Machine facts for the environment report.
    virtual std::string ComputerName() HOST_UNSUPPORTED("WScript.Network.ComputerName");
    virtual std::string LoginUserName() HOST_UNSUPPORTED("WScript.Network.UserName");
    virtual std::string DomainName() HOST_UNSUPPORTED("Win32_ComputerSystem.Domain");
    virtual std::vector<std::string> NetworkAddresses() HOST_UNSUPPORTED("Win32_NetworkAdapterConfiguration.IPAddress");
    // The value of an environment variable, its name matched without regard to case; empty when it is not set.
    virtual std::string Environ(const std::string& name) HOST_UNSUPPORTED("Environ");
};

}  // namespace host
