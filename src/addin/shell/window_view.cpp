#include "addin/shell/window_view.h"

#include "addin/shell/guard.h"
#include "host/windows.h"

namespace addin {

PaneView CapturePanes(const host::Ref<host::Window>& window) {
    PaneView view;
    if (!window) return view;
    bool split = false;
    Quietly([&] { split = window->Split(); });
    if (split) {
        view.kind = 2;
        Quietly([&] { view.kind = window->FreezePanes() ? 2 : 1; });
        Quietly([&] { window->SetFreezePanes(true); });
        Quietly([&] { view.pane_row = window->ScrollRow(); });
        Quietly([&] { view.pane_column = window->ScrollColumn(); });
        Quietly([&] { view.split_row = window->SplitRow(); });
        Quietly([&] { view.split_column = window->SplitColumn(); });
    }
    Quietly([&] { window->SetFreezePanes(false); });
    Quietly([&] { window->SetSplitRow(0); });
    Quietly([&] { window->SetSplitColumn(0); });
    Quietly([&] { view.top_row = window->ScrollRow(); });
    Quietly([&] { view.top_column = window->ScrollColumn(); });
    return view;
}

void ApplyPanes(const host::Ref<host::Window>& window, const PaneView& view, long row_offset) {
    if (!window) return;
    Quietly([&] { window->SetFreezePanes(false); });
    Quietly([&] { window->SetSplitRow(0); });
    Quietly([&] { window->SetSplitColumn(0); });
    Quietly([&] { window->SetScrollRow(view.top_row + row_offset); });
    Quietly([&] { window->SetScrollColumn(view.top_column); });
    if (view.kind == 0) return;
    Quietly([&] { window->SetSplitRow(view.split_row); });
    Quietly([&] { window->SetSplitColumn(view.split_column); });
    Quietly([&] { window->SetFreezePanes(true); });
    Quietly([&] { window->SetScrollRow(view.pane_row + row_offset); });
    Quietly([&] { window->SetScrollColumn(view.pane_column); });
    if (view.kind == 1) Quietly([&] { window->SetFreezePanes(false); });
}

}  // namespace addin
