// The add-in's user forms as Win32 windows: each host::UserForm description (controls, captions, positions
// in points, frames, enabled and visible states, fonts and colours) becomes a window with standard controls.
// What the user does in the window (a click, typing, ticking, choosing an option, the close box, dropping
// files, moving the window) becomes the form's events; what the add-in changes in the description is shown
// in the window again after every event, at Repaint and whenever pending events run.
//
// A modal Show disables the host's window and runs the message loop until the form is hidden or unloaded.
// A form that accepts files (UserForm::AcceptsFiles) has its window subclassed: WM_DROPFILES is taken by the
// hook and turned into DropFile events, every other message goes on to the previous window procedure, and the
// hook removes itself at WM_DESTROY.
#pragma once

#include "com/automation/windows_api.h"

#include <shellapi.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/forms.h"

namespace com {

class Win32FormsRuntime : public host::FormsRuntime {
public:
    explicit Win32FormsRuntime(std::function<HWND()> owner);
    ~Win32FormsRuntime() override;

    void Load(host::Ref<host::UserForm> form) override;
    void Show(host::UserForm& form, bool modal) override;
    void Hide(host::UserForm& form) override;
    void Repaint(host::UserForm& form) override;
    void Unload(host::UserForm& form) override;
    bool Visible(const host::UserForm& form) override;

    // Brings every shown window up to date with its form's description.
    void RefreshAll();

    // The window class of the forms (tests find the windows by it).
    static constexpr const wchar_t* kWindowClass = L"QuorlexUserForm";

private:
    struct Entry;

    Entry* Find(const host::UserForm& form);
    Entry* FindWindowEntry(HWND hwnd);
    void CreateFormWindow(Entry& entry);
    void Refresh(Entry& entry);
    void Close(host::UserForm& form, int close_mode);
    void Forget(Entry& entry);
    void HookDrops(Entry& entry, bool on);
    HFONT FontFor(const std::string& name, double points);
    HBRUSH BrushFor(long color);
    int Pixels(double points) const;

    static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK DropHookProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    LRESULT HandleMessage(Entry& entry, UINT msg, WPARAM wparam, LPARAM lparam);
    void OnCommand(Entry& entry, WPARAM wparam, LPARAM lparam);
    void OnDrop(Entry& entry, HDROP drop);

    std::function<HWND()> owner_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<std::pair<std::string, int>, HFONT> fonts_;
    std::map<long, HBRUSH> brushes_;
    int dpi_ = 96;
};

// A colour of a form description as Windows draws it: RGB, or a system colour (0x80000000 + index).
COLORREF FormColor(long color);

}  // namespace com
