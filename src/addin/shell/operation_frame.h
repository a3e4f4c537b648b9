// The frame of every command: the host's events, status bar, input, alerts and screen are frozen while it works.
#pragma once

#include "addin/shell/context.h"

namespace addin {

void BeginOperation(Context& ctx);
// Never throws: it runs when a command ends, also when it failed.
void EndOperation(Context& ctx) noexcept;

// True when the host shows at least one window; commands return at once without one.
bool HostHasWindow(Context& ctx);

// The frame as a scope: BeginOperation when made, EndOperation when the scope ends, however it ends (also when
// BeginOperation itself fails half-way: the member that ends the frame is made first).
class OperationFrame {
public:
    explicit OperationFrame(Context& ctx) : end_{ctx} { BeginOperation(ctx); }

private:
    struct End {
        Context& ctx;
        ~End() { EndOperation(ctx); }
    } end_;
};

// Runs a command's work inside BeginOperation / EndOperation, unless the host has no window at all.
// The frame is restored whatever the work does.
template <class F> void RunInFrame(Context& ctx, F&& work) {
    if (!HostHasWindow(ctx)) return;
    OperationFrame frame(ctx);
    work();
}

}  // namespace addin
