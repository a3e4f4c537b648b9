// The frame of every command: the host's events, status bar, input, alerts and screen are frozen while it works.
#pragma once

#include "addin/shell/context.h"

namespace addin {

void BeginOperation(Context& ctx);
void EndOperation(Context& ctx);

// True when the host shows at least one window; commands return at once without one.
bool HostHasWindow(Context& ctx);

// Runs a command's work inside BeginOperation / EndOperation, unless the host has no window at all.
// The frame is restored whatever the work does.
template <class F>
void RunInFrame(Context& ctx, F&& work) {
    if (!HostHasWindow(ctx)) return;
    BeginOperation(ctx);
    try {
        work();
    } catch (...) {
        EndOperation(ctx);
        throw;
    }
    EndOperation(ctx);
}

}  // namespace addin
