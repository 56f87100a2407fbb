#pragma once

namespace system_info_kit_impl {

// Sleeps for the sampling period in short slices, returning early once the
// current thread is asked to stop; false when it was.
bool sleepUnlessInterrupted(int millis);

} // namespace system_info_kit_impl
