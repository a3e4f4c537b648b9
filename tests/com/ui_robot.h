// The user in front of the Windows build under test: a thread that waits for the add-in's windows (its user forms
// and message boxes), reads what they show and acts on them as a script says, while the add-in's command runs
// on the program's main thread.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

struct ShownBox {
    std::string title;
    std::string text;
};

class UiRobot {
public:
    UiRobot() = default;
    ~UiRobot();

    // Steps, in the order the windows will appear.
    UiRobot& ClickOnForm(const std::string& caption);  // a label or button of the user form in front
    UiRobot& CloseForm();                              // the user form's close box
    UiRobot& Answer(int button);                       // the next message box, by IDOK, IDCANCEL, IDYES, IDNO

    void Start();
    // Waits until every step was taken (or one could not be); false when a step is still open.
    bool Finish();
    std::vector<ShownBox> Boxes();
    std::vector<std::string> Problems();

private:
    struct Step {
        enum Kind { Click, Close, Box } kind;
        std::string caption;
        int button = 0;
    };
    void Run();

    std::vector<Step> steps_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<ShownBox> boxes_;
    std::vector<std::string> problems_;
    bool done_ = false;
};

}  // namespace test
