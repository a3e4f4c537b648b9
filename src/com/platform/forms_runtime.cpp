#include "com/platform/forms_runtime.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>

#include "com/automation/wide_text.h"
#include "com/platform/win32_platform.h"
#include "host/error.h"

namespace com {

namespace {

constexpr int kFirstControlId = 1000;
constexpr const wchar_t* kRuntimeProperty = L"quorlex.forms";

// What a frame's inner area is offset by from the frame's own corner: its border, and the caption line.
constexpr double kFrameInsetX = 2;
constexpr double kFrameInsetTop = 9;

// The module (DLL or program) this code is in: it owns the forms' window class.
HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

}  // namespace

struct Win32FormsRuntime::Entry {
    host::Ref<host::UserForm> form;
    HWND window = nullptr;
    std::vector<HWND> controls;  // in the form's control order
    bool visible = false;
    bool closing = false;
    bool refreshing = false;
    WNDPROC hooked_previous = nullptr;  // the window procedure before the drop hook
};

COLORREF FormColor(long color) {
    const auto value = static_cast<unsigned long>(color);
    if (value & 0x80000000UL) return GetSysColor(static_cast<int>(value & 0xFF));
    return static_cast<COLORREF>(value & 0xFFFFFF);
}

Win32FormsRuntime::Win32FormsRuntime(std::function<HWND()> owner) : owner_(std::move(owner)) {
    HDC screen = GetDC(nullptr);
    if (screen) {
        dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    if (dpi_ <= 0) dpi_ = 96;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Win32FormsRuntime::FormProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);  // fails harmlessly when already registered
}

Win32FormsRuntime::~Win32FormsRuntime() {
    for (auto& e : entries_)
        if (e->window) {
            HookDrops(*e, false);
            RemovePropW(e->window, kRuntimeProperty);
            DestroyWindow(e->window);
        }
    for (auto& [key, font] : fonts_) DeleteObject(font);
    for (auto& [key, brush] : brushes_) DeleteObject(brush);
}

int Win32FormsRuntime::Pixels(double points) const { return static_cast<int>(std::lround(points * dpi_ / 72.0)); }

HFONT Win32FormsRuntime::FontFor(const std::string& name, double points) {
    const int height = -Pixels(points);
    auto key = std::make_pair(name, height);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wstring face = Wide(name);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    fonts_[key] = font;
    return font;
}

HBRUSH Win32FormsRuntime::BrushFor(long color) {
    auto it = brushes_.find(color);
    if (it != brushes_.end()) return it->second;
    HBRUSH brush = CreateSolidBrush(FormColor(color));
    brushes_[color] = brush;
    return brush;
}

Win32FormsRuntime::Entry* Win32FormsRuntime::Find(const host::UserForm& form) {
    for (auto& e : entries_)
        if (e->form.get() == &form) return e.get();
    return nullptr;
}

Win32FormsRuntime::Entry* Win32FormsRuntime::FindWindowEntry(HWND hwnd) {
    for (auto& e : entries_)
        if (e->window == hwnd) return e.get();
    return nullptr;
}

void Win32FormsRuntime::Load(host::Ref<host::UserForm> form) {
    if (!form) throw host::ObjectRequired();
    if (Find(*form)) return;
    if (form->Runtime()) throw host::MethodFailed("Load: form " + form->Name() + " is loaded elsewhere");
    auto entry = std::make_unique<Entry>();
    entry->form = form;
    entries_.push_back(std::move(entry));
    Attach(*form, this);
    form->Initialize();
}

void Win32FormsRuntime::CreateFormWindow(Entry& entry) {
    host::UserForm& form = *entry.form;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD ex_style = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT r{0, 0, Pixels(form.Width()), Pixels(form.Height())};
    AdjustWindowRectEx(&r, style, FALSE, ex_style);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HWND owner = owner_ ? owner_() : nullptr;
    int x = Pixels(form.Left());
    int y = Pixels(form.Top());
    if (form.Left() == 0 && form.Top() == 0) {
        // No position of its own: centred over the host's window (or the screen).
        RECT area{};
        if (!owner || !GetWindowRect(owner, &area)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        x = area.left + (area.right - area.left - width) / 2;
        y = area.top + (area.bottom - area.top - height) / 2;
    }
    HINSTANCE instance = ThisModule();
    entry.window = CreateWindowExW(ex_style, kWindowClass, Wide(form.Caption()).c_str(), style, x, y, width, height,
                                   owner, nullptr, instance, nullptr);
    if (!entry.window)
        throw host::Error(host::kErrOutOfMemory, "The form's window could not be created: " + form.Name());
    SetPropW(entry.window, kRuntimeProperty, reinterpret_cast<HANDLE>(this));

    const auto& controls = form.Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        const host::FormControl& c = *controls[i];
        const wchar_t* window_class = L"STATIC";
        DWORD control_style = WS_CHILD;
        DWORD control_ex = 0;
        switch (c.Type()) {
        case host::ControlType::Label:
            control_style |= SS_NOTIFY | (c.TextAlign() == 2 ? SS_CENTER : c.TextAlign() == 3 ? SS_RIGHT : SS_LEFT);
            if (c.BorderStyle() == 1) control_style |= WS_BORDER;
            break;
        case host::ControlType::TextBox:
            window_class = L"EDIT";
            control_style |= WS_TABSTOP | ES_AUTOHSCROLL;
            if (c.Height() >= 24) control_style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
            control_ex = WS_EX_CLIENTEDGE;
            break;
        case host::ControlType::CheckBox:
            window_class = L"BUTTON";
            control_style |= WS_TABSTOP | BS_CHECKBOX;
            break;
        case host::ControlType::OptionButton:
            window_class = L"BUTTON";
            control_style |= WS_TABSTOP | BS_RADIOBUTTON;
            break;
        case host::ControlType::Frame:
            window_class = L"BUTTON";
            control_style |= BS_GROUPBOX;
            break;
        case host::ControlType::CommandButton:
            window_class = L"BUTTON";
            control_style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        }
        double left = c.Left();
        double top = c.Top();
        if (const host::FormControl* frame = c.Frame().empty() ? nullptr : form.FindControl(c.Frame())) {
            left += frame->Left() + kFrameInsetX;
            top += frame->Top() + kFrameInsetTop;
        }
        const std::wstring text = Wide(c.Type() == host::ControlType::TextBox ? c.Text() : c.Caption());
        HWND child =
            CreateWindowExW(control_ex, window_class, text.c_str(), control_style, Pixels(left), Pixels(top),
                            Pixels(c.Width()), Pixels(c.Height()), entry.window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)), instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(c.FontName(), c.FontSize())), FALSE);
        entry.controls.push_back(child);
    }
}

void Win32FormsRuntime::Refresh(Entry& entry) {
    if (!entry.window || entry.refreshing) return;
    entry.refreshing = true;
    host::UserForm& form = *entry.form;
    std::wstring caption = Wide(form.Caption());
    wchar_t current[512] = {};
    GetWindowTextW(entry.window, current, 512);
    if (caption != current) SetWindowTextW(entry.window, caption.c_str());
    const auto& controls = form.Controls();
    for (size_t i = 0; i < controls.size() && i < entry.controls.size(); ++i) {
        const host::FormControl& c = *controls[i];
        HWND child = entry.controls[i];
        const bool text_box = c.Type() == host::ControlType::TextBox;
        std::wstring text = Wide(text_box ? c.Text() : c.Caption());
        int length = GetWindowTextLengthW(child);
        std::wstring shown(static_cast<size_t>(length) + 1, L'\0');
        GetWindowTextW(child, shown.data(), length + 1);
        shown.resize(static_cast<size_t>(length));
        if (shown != text) SetWindowTextW(child, text.c_str());
        if (c.Type() == host::ControlType::CheckBox || c.Type() == host::ControlType::OptionButton)
            SendMessageW(child, BM_SETCHECK, c.Value() ? BST_CHECKED : BST_UNCHECKED, 0);
        EnableWindow(child, c.Usable() ? TRUE : FALSE);
        ShowWindow(child, c.Visible() ? SW_SHOWNA : SW_HIDE);
    }
    HookDrops(entry, form.AcceptsFiles());
    entry.refreshing = false;
}

void Win32FormsRuntime::RefreshAll() {
    for (auto& e : entries_)
        if (e->visible) Refresh(*e);
}

void Win32FormsRuntime::Show(host::UserForm& form, bool modal) {
    auto keep = form.shared_from_this();
    Entry* entry = Find(form);
    if (!entry) throw host::MethodFailed("Show: form " + form.Name() + " is not loaded");
    if (entry->visible) {
        if (modal) throw host::FormAlreadyShown();
        return;
    }
    if (!entry->window) CreateFormWindow(*entry);
    entry->visible = true;
    Refresh(*entry);
    HWND window = entry->window;
    ShowWindow(window, modal ? SW_SHOW : SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    if (!modal) {
        form.Activate();
        RefreshAll();
        return;
    }
    // Modal: the host's window takes no input until the form is hidden or unloaded.
    HWND owner = GetWindow(window, GW_OWNER);
    const bool owner_was_enabled = owner && IsWindowEnabled(owner);
    if (owner_was_enabled) EnableWindow(owner, FALSE);
    SetForegroundWindow(window);
    form.Activate();
    RefreshAll();
    for (;;) {
        Entry* now = Find(form);
        if (!now || !now->visible) break;
        MSG msg;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (owner_was_enabled) {
        EnableWindow(owner, TRUE);
        SetForegroundWindow(owner);
    }
}

void Win32FormsRuntime::Hide(host::UserForm& form) {
    Entry* entry = Find(form);
    if (!entry) return;
    entry->visible = false;
    if (entry->window) ShowWindow(entry->window, SW_HIDE);
}

void Win32FormsRuntime::Repaint(host::UserForm& form) {
    Entry* entry = Find(form);
    if (!entry || !entry->visible) return;
    Refresh(*entry);
    RedrawWindow(entry->window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool Win32FormsRuntime::Visible(const host::UserForm& form) {
    Entry* entry = Find(form);
    return entry && entry->visible;
}

void Win32FormsRuntime::Unload(host::UserForm& form) { Close(form, host::vbFormCode); }

void Win32FormsRuntime::Close(host::UserForm& form, int close_mode) {
    auto keep = form.shared_from_this();
    Entry* entry = Find(form);
    // An Unload from inside QueryClose is part of the close already under way.
    if (!entry || entry->closing) return;
    entry->closing = true;
    bool cancel = false;
    form.QueryClose(cancel, close_mode);
    entry = Find(form);
    if (!entry) return;
    if (cancel) {
        entry->closing = false;
        Refresh(*entry);
        return;
    }
    entry->visible = false;
    form.SetAcceptFiles(false);
    form.Terminate();
    Forget(*entry);
}

void Win32FormsRuntime::Forget(Entry& entry) {
    host::Ref<host::UserForm> form = entry.form;
    HWND window = entry.window;
    entry.window = nullptr;
    if (window) {
        HookDrops(entry, false);
        RemovePropW(window, kRuntimeProperty);
        DestroyWindow(window);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == &entry; }),
                   entries_.end());
    Attach(*form, nullptr);
}

// The drop hook: the window's procedure is replaced, and the previous one kept for every other message.
void Win32FormsRuntime::HookDrops(Entry& entry, bool on) {
    if (!entry.window || on == (entry.hooked_previous != nullptr)) return;
    if (on) {
        DragAcceptFiles(entry.window, TRUE);
        entry.hooked_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            entry.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32FormsRuntime::DropHookProc)));
    } else {
        SetWindowLongPtrW(entry.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.hooked_previous));
        entry.hooked_previous = nullptr;
        DragAcceptFiles(entry.window, FALSE);
    }
}

LRESULT CALLBACK Win32FormsRuntime::DropHookProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* runtime = reinterpret_cast<Win32FormsRuntime*>(GetPropW(hwnd, kRuntimeProperty));
    Entry* entry = runtime ? runtime->FindWindowEntry(hwnd) : nullptr;
    if (!entry || !entry->hooked_previous) return DefWindowProcW(hwnd, msg, wparam, lparam);
    if (msg == WM_DROPFILES) {
        runtime->OnDrop(*entry, reinterpret_cast<HDROP>(wparam));
        return 0;
    }
    WNDPROC previous = entry->hooked_previous;
    if (msg == WM_DESTROY) runtime->HookDrops(*entry, false);
    return CallWindowProcW(previous, hwnd, msg, wparam, lparam);
}

void Win32FormsRuntime::OnDrop(Entry& entry, HDROP drop) {
    auto keep = entry.form;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> files;
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) continue;  // a name the shell cannot deliver raises nothing
        std::wstring name(length + 1, L'\0');
        if (DragQueryFileW(drop, i, name.data(), length + 1) == 0) continue;
        name.resize(length);
        files.push_back(Utf8(name));
    }
    DragFinish(drop);
    for (const auto& file : files) {
        if (!Find(*keep) || !keep->AcceptsFiles()) break;
        try {
            keep->DropFile(file);
        } catch (const host::Error&) {
        }
    }
    if (Entry* still = Find(*keep)) Refresh(*still);
}

LRESULT CALLBACK Win32FormsRuntime::FormProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* runtime = reinterpret_cast<Win32FormsRuntime*>(GetPropW(hwnd, kRuntimeProperty));
    Entry* entry = runtime ? runtime->FindWindowEntry(hwnd) : nullptr;
    if (!entry) return DefWindowProcW(hwnd, msg, wparam, lparam);
    return runtime->HandleMessage(*entry, msg, wparam, lparam);
}

LRESULT Win32FormsRuntime::HandleMessage(Entry& entry, UINT msg, WPARAM wparam, LPARAM lparam) {
    HWND hwnd = entry.window;
    switch (msg) {
    case WM_COMMAND:
        OnCommand(entry, wparam, lparam);
        return 0;
    case WM_CLOSE: {
        // The close box: the form decides in QueryClose.
        auto keep = entry.form;
        try {
            Close(*keep, host::vbFormControlMenu);
        } catch (const host::Error&) {
        }
        return 0;
    }
    case WM_MOVE: {
        RECT r{};
        if (GetWindowRect(hwnd, &r)) {
            entry.form->SetLeft(r.left * 72.0 / dpi_);
            entry.form->SetTop(r.top * 72.0 / dpi_);
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
        auto it = std::find(entry.controls.begin(), entry.controls.end(), reinterpret_cast<HWND>(lparam));
        if (it == entry.controls.end()) break;
        const host::FormControl& c = *entry.form->Controls()[static_cast<size_t>(it - entry.controls.begin())];
        HDC dc = reinterpret_cast<HDC>(wparam);
        if (c.Type() == host::ControlType::TextBox) break;
        SetTextColor(dc, FormColor(c.ForeColor()));
        SetBkColor(dc, FormColor(c.BackColor()));
        return reinterpret_cast<LRESULT>(BrushFor(c.BackColor()));
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

void Win32FormsRuntime::OnCommand(Entry& entry, WPARAM wparam, LPARAM) {
    if (entry.refreshing) return;
    const int id = LOWORD(wparam);
    const int code = HIWORD(wparam);
    const int index = id - kFirstControlId;
    auto form = entry.form;
    const auto& controls = form->Controls();
    if (index < 0 || static_cast<size_t>(index) >= controls.size()) return;
    host::FormControl& c = *controls[static_cast<size_t>(index)];
    if (!c.Usable()) return;
    try {
        switch (c.Type()) {
        case host::ControlType::Label:
            if (code == STN_CLICKED) form->Click(c);
            break;
        case host::ControlType::CommandButton:
            if (code == BN_CLICKED) form->Click(c);
            break;
        case host::ControlType::CheckBox:
            if (code == BN_CLICKED) c.SetValue(!c.Value());
            break;
        case host::ControlType::OptionButton:
            if (code == BN_CLICKED) c.SetValue(true);
            break;
        case host::ControlType::TextBox:
            if (code == EN_CHANGE) {
                HWND child = entry.controls[static_cast<size_t>(index)];
                int length = GetWindowTextLengthW(child);
                std::wstring text(static_cast<size_t>(length) + 1, L'\0');
                GetWindowTextW(child, text.data(), length + 1);
                text.resize(static_cast<size_t>(length));
                c.SetText(Utf8(text));
            }
            break;
        case host::ControlType::Frame:
            break;
        }
    } catch (const host::Error&) {
        // An event handler's host error ends that handler only, as the form's runtime does.
    }
    RefreshAll();
}

}  // namespace com
