#pragma once

namespace execution_monitor_impl {

// Installs, once per process, the handler that turns a hardware fault in a
// monitored thread into a crash report. Faults in other threads take the
// course they would have taken without it.
void installFaultSignalHandlers();

// The text that names a fault kind, from the signal and its si_code.
const char *faultDescription(int signal, int code, bool stackFault);

} // namespace execution_monitor_impl
