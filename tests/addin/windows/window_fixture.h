// Stories of the window tools: a host with small books, clicks on the bar, and readers for the windows the
// host ends with.
#pragma once

#include <string>
#include <vector>

#include "support/addin_host.h"

namespace window_test {

struct ShownWindow {
    std::string caption;
    long state = 0;
    double left = 0, top = 0, width = 0, height = 0;
    std::string sheet;
    std::string cell;  // the active cell, relative A1
    double zoom = 0;
    long scroll_row = 0, scroll_column = 0;
};

class WindowTest : public test::AddInTest {
protected:
    // The host's windows in its order (the active one first).
    std::vector<ShownWindow> AllWindows();
    // The windows that are not minimised, in screen order (left to right, then top to bottom).
    std::vector<ShownWindow> OnScreen();
    // Captions of the windows on screen, in screen order.
    std::vector<std::string> CaptionsOnScreen();
    // How the windows on screen lie: "side by side", "stacked", "tiled" (both edges differ) or "one".
    std::string Layout();
    std::string ActiveCaption() { return app->ActiveWindow()->Caption(); }
    // The cell under the jump mark of a sheet ("" without a mark); fails the test for more than one mark.
    std::string MarkOn(const host::Ref<host::Worksheet>& sheet);
};

}  // namespace window_test
