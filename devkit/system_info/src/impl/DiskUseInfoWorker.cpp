/*
 * Samples the disk use of one path on a thread of its own. Workers are kept as children of the
 * application object and found there by object name and path, which lets monitors of one path
 * share a thread. The loop in run() samples, emits and sleeps until an interruption is requested;
 * the directory scan and the sleep both watch for that request.
 */
#include "impl/DiskUseInfoWorker.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QMetaMethod>
#include <QStorageInfo>

#include "ExecutionMonitor.h"
#include "impl/SamplerSleep.h"
#include "impl/WorkerThreadControl.h"

namespace system_info_kit_impl {

namespace {

constexpr int kSamplingPeriodMillis = 1000;
const QString kWorkerName = QStringLiteral("DiskUseInfoWorker");

} // namespace

DiskUseInfoWorker *DiskUseInfoWorker::instance(const QString &path)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application) {
        const QList<DiskUseInfoWorker *> workers = application->findChildren<DiskUseInfoWorker *>(
            kWorkerName, Qt::FindDirectChildrenOnly);
        for (DiskUseInfoWorker *worker : workers) {
            // Compared as plain strings: two spellings of the same directory get a worker each.
            if (worker->path() == path)
                return worker;
        }
    }
    return new DiskUseInfoWorker(path, application);
}

DiskUseInfoWorker::DiskUseInfoWorker(const QString &path, QObject *parent)
    : QThread(parent)
    , m_path(path)
{
    setObjectName(kWorkerName);
}

DiskUseInfoWorker::~DiskUseInfoWorker()
{
    // A QThread must not be destroyed while its thread still runs.
    if (isRunning())
        stopWorkerThread(this);
}

bool DiskUseInfoWorker::hasListeners() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&DiskUseInfoWorker::diskUseInfoChanged));
}

void DiskUseInfoWorker::retire()
{
    // instance() searches by name, so a worker without one is no longer found, though it stays a
    // child of the application until deleted.
    setObjectName(QString());
}

DiskUseInfo DiskUseInfoWorker::sample(const QString &path)
{
    const QFileInfo info(path);
    const QStorageInfo storage(info.dir());
    const qint64 totalBytes = storage.bytesTotal();
    const qint64 freeBytes = storage.bytesFree();

    qint64 usedBytes = 0;
    if (info.isFile()) {
        usedBytes = info.size();
    } else if (info.isDir()) {
        // This method is static, so it asks whichever thread runs it about a stop request.
        QThread *thread = QThread::currentThread();
        QDirIterator it(path, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // A large tree takes a while: a stop request must not wait for it.
            if (thread->isInterruptionRequested())
                return DiskUseInfo();
            it.next();
            // Adds file lengths, not allocated blocks: files of 100 and 250 bytes in nested
            // folders give 350. Symbolic links in the tree add nothing.
            usedBytes += it.fileInfo().size();
        }
    } else {
        // run() emits this null result like any other, which is how monitors learn that the path
        // is missing.
        return DiskUseInfo();
    }
    return DiskUseInfo(path, totalBytes, freeBytes, usedBytes);
}

void DiskUseInfoWorker::run()
{
    ExecutionMonitor::execute([this] {
        while (!isInterruptionRequested()) {
            const DiskUseInfo info = sample(m_path);
            // A scan cut short by a stop request has no meaningful sum.
            if (isInterruptionRequested())
                break;
            emit diskUseInfoChanged(info);
            if (!sleepUnlessInterrupted(kSamplingPeriodMillis))
                break;
        }
    });
}

} // namespace system_info_kit_impl
