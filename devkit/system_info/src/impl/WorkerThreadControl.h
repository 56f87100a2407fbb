#pragma once

class QThread;

namespace system_info_kit_impl {

class CpuUseInfoWorker;
class DiskUseInfoWorker;

// Runs a worker's thread while a monitor listens to it and stops it when
// the last one is gone; a stopped disk worker is deleted as well.
void startOrStopWorker(CpuUseInfoWorker *worker);
void startOrStopWorker(DiskUseInfoWorker *worker);

// Asks the thread to stop and waits until it has: a sampler is never
// terminated from outside, which could leave a lock or a file held.
void stopWorkerThread(QThread *thread);

} // namespace system_info_kit_impl
