#pragma once

#include <QtGlobal>

namespace execution_monitor_impl {

// One frame of a fault's call stack as a signal handler can take it: the
// address and the module it lies in, without the symbol lookup.
struct RawFrame
{
    // As the report shows it.
    quintptr address = 0;
    // Inside the call: a return address points after it, which may already
    // be the next function when the call never returns.
    quintptr lookup = 0;
    bool inModule = false;
    // What the module's addresses are shifted by where it was loaded.
    quintptr moduleBias = 0;
    // As the loader names the module; empty for the main program. Owned by
    // the loader.
    const char *modulePath = nullptr;
};

} // namespace execution_monitor_impl
