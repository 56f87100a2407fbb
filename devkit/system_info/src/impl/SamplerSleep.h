#pragma once

class QThread;

namespace system_info_kit_impl {

// Sleeps for the sampling period, returning early once the current thread
// is asked to stop; false when it was. The thread sleeps until one or the
// other happens, without waking in between.
bool sleepUnlessInterrupted(int millis);

// Asks the thread to stop and wakes it if it sleeps in
// sleepUnlessInterrupted.
void interruptSleepingSampler(QThread *thread);

} // namespace system_info_kit_impl
