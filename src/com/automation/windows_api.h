// The Windows and COM headers, included first by every source of the Windows build.
//
// windows.h defines CopyFile and DeleteFile as macros (for CopyFileW, DeleteFileW), which would rename the
// host interface's Platform::CopyFile and Platform::DeleteFile in our sources only, and so break the virtual
// tables the add-in was compiled against. They are undefined here; our code calls the W functions by name.
#pragma once

#include <windows.h>

#include <oaidl.h>
#include <ocidl.h>
#include <oleauto.h>

#undef CopyFile
#undef DeleteFile
