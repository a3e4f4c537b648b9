#include "ui_robot.h"

#include "com/automation/windows_api.h"

#include <chrono>

#include "com/automation/wide_text.h"
#include "com/platform/forms_runtime.h"

namespace test {

namespace {

// Generous: a wine started for the first time in a prefix takes a while to show its first window.
constexpr auto kPatience = std::chrono::seconds(90);

std::wstring ClassOf(HWND h) {
    wchar_t name[64] = {};
    GetClassNameW(h, name, 64);
    return name;
}

std::string TextOf(HWND h) {
    const int length = GetWindowTextLengthW(h);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(h, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return com::Utf8(text);
}

// The visible top-level window of this process with the class, if any.
HWND FindShown(const std::wstring& window_class) {
    struct Search {
        std::wstring window_class;
        HWND found = nullptr;
    } search{window_class};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(h) && ClassOf(h) == s->window_class) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindChild(HWND parent, const std::string& caption) {
    struct Search {
        std::string caption;
        HWND found = nullptr;
    } search{caption};
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (IsWindowVisible(h) && TextOf(h) == s->caption) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

UiRobot::~UiRobot() {
    if (thread_.joinable()) thread_.join();
}

UiRobot& UiRobot::ClickOnForm(const std::string& caption) {
    steps_.push_back({Step::Click, caption, 0});
    return *this;
}

UiRobot& UiRobot::CloseForm() {
    steps_.push_back({Step::Close, {}, 0});
    return *this;
}

UiRobot& UiRobot::Answer(int button) {
    steps_.push_back({Step::Box, {}, button});
    return *this;
}

void UiRobot::Start() {
    thread_ = std::thread([this] { Run(); });
}

bool UiRobot::Finish() {
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

std::vector<ShownBox> UiRobot::Boxes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

std::vector<std::string> UiRobot::Problems() {
    std::lock_guard<std::mutex> lock(mutex_);
    return problems_;
}

void UiRobot::Run() {
    for (const Step& step : steps_) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        bool taken = false;
        while (!taken && std::chrono::steady_clock::now() < deadline) {
            if (step.kind == Step::Box) {
                if (HWND box = FindShown(L"#32770")) {
                    ShownBox seen{TextOf(box), TextOf(GetDlgItem(box, 0xFFFF))};
                    {
                        std::lock_guard<std::mutex> lock(mutex_);
                        boxes_.push_back(seen);
                    }
                    // The button the user presses: the box closes with that answer.
                    PostMessageW(box, WM_COMMAND, MAKEWPARAM(step.button, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(box, step.button)));
                    taken = true;
                }
            } else if (HWND form = FindShown(com::Win32FormsRuntime::kWindowClass)) {
                if (step.kind == Step::Close) {
                    PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
                    taken = true;
                } else if (HWND control = FindChild(form, step.caption)) {
                    if (IsWindowEnabled(control)) {
                        // What the control reports to its window when the user clicks it.
                        const int id = GetDlgCtrlID(control);
                        const WORD code =
                            ClassOf(control) == L"Static" || ClassOf(control) == L"STATIC" ? STN_CLICKED : BN_CLICKED;
                        PostMessageW(form, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
                        taken = true;
                    }
                }
            }
            if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!taken) {
            std::lock_guard<std::mutex> lock(mutex_);
            problems_.push_back(step.kind == Step::Box ? std::string("no message box appeared")
                                : step.kind == Step::Close
                                    ? std::string("no form appeared to close")
                                    : "no form showed a usable control \"" + step.caption + "\"");
            // Dismiss whatever still waits, so that the command on the main thread can end.
            for (int round = 0; round < 100; ++round) {
                if (HWND form = FindShown(com::Win32FormsRuntime::kWindowClass))
                    PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
                if (HWND box = FindShown(L"#32770")) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return;
        }
        // Let the window go before the next step looks for the next one.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
}

}  // namespace test
