#include "AttachmentDownloadTaskEngineImpl.h"

#include "AttachmentDownloadTaskCreatedEngineEvent.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentDownloadTaskDeletedEngineEvent.h"
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "AttachmentEngine.h"
#include "EngineErrorTexts.h"
#include "EngineImpl.h"
#include "TransferTaskEngineSteps.h"

#include <QFileInfo>
#include <QTimer>

namespace engine_impl {

namespace {

struct DownloadTaskKind
{
    using Task = AttachmentDownloadTask;
    using CreatedEvent = AttachmentDownloadTaskCreatedEngineEvent;
    using UpdatedEvent = AttachmentDownloadTaskUpdatedEngineEvent;
    using DeletedEvent = AttachmentDownloadTaskDeletedEngineEvent;
    static constexpr const char *taskName = "AttachmentDownloadTask";

    static void insert(Storage *storage, const Task &task)
    {
        storage->attachmentDownloadTaskDao()->insertAttachmentDownloadTask(task);
    }
    static void update(Storage *storage, const Task &task)
    {
        storage->attachmentDownloadTaskDao()->updateAttachmentDownloadTask(task);
    }
    static void remove(Storage *storage, qint64 attachmentId)
    {
        storage->attachmentDownloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(
            attachmentId);
    }
    static Task find(Storage *storage, qint64 attachmentId)
    {
        return storage->attachmentDownloadTaskDao()->findAttachmentDownloadTaskByAttachmentId(
            attachmentId);
    }
    static QList<Task> selectAll(Storage *storage)
    {
        return storage->attachmentDownloadTaskDao()->selectAllAttachmentDownloadTasks();
    }
};

using Steps = TransferTaskEngineSteps<DownloadTaskKind>;

constexpr int kCleanUpIntervalMillis = 60 * 60 * 1000;

} // namespace

AttachmentDownloadTaskEngineImpl::AttachmentDownloadTaskEngineImpl(Storage *storage,
                                                                   EngineImpl *engine)
    : AttachmentDownloadTaskEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
    , m_cleanUpTimer(new QTimer(this))
{
    connect(m_cleanUpTimer, &QTimer::timeout, this,
            &AttachmentDownloadTaskEngineImpl::deleteCompletedAttachmentDownloadTasks);
    m_cleanUpTimer->setInterval(kCleanUpIntervalMillis);
    m_cleanUpTimer->start();
}

void AttachmentDownloadTaskEngineImpl::createAttachmentDownloadTask(
    const AttachmentDownloadTask &task)
{
    Steps::create(m_storage, task, [this](const EngineEvent &event) { emit engineEvent(event); });
}

void AttachmentDownloadTaskEngineImpl::updateAttachmentDownloadTask(
    const AttachmentDownloadTask &task)
{
    Steps::update(m_storage, task, [this](const EngineEvent &event) { emit engineEvent(event); });
}

void AttachmentDownloadTaskEngineImpl::deleteAttachmentDownloadTaskByAttachmentId(
    qint64 attachmentId)
{
    Steps::remove(m_storage, attachmentId,
                  [this](const EngineEvent &event) { emit engineEvent(event); });
}

void AttachmentDownloadTaskEngineImpl::deleteAttachmentDownloadTasksByAttachmentIds(
    const QList<qint64> &attachmentIds)
{
    for (const qint64 attachmentId : Steps::storedAttachmentIds(m_storage, attachmentIds)) {
        deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
    }
}

AttachmentDownloadTask
AttachmentDownloadTaskEngineImpl::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    return DownloadTaskKind::find(m_storage, attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskEngineImpl::selectAllAttachmentDownloadTasks()
{
    return DownloadTaskKind::selectAll(m_storage);
}

void AttachmentDownloadTaskEngineImpl::deleteCompletedAttachmentDownloadTasks()
{
    for (const AttachmentDownloadTask &task : selectAllAttachmentDownloadTasks()) {
        if (task.state() != AttachmentDownloadTaskState::Completed) {
            continue;
        }
        const QFileInfo file(task.filePathName());
        if (!file.exists()) {
            deleteAttachmentDownloadTaskByAttachmentId(task.attachmentId());
            continue;
        }
        const Attachment attachment
            = m_engine->attachmentEngine()->findAttachmentByAttachmentId(task.attachmentId());
        if (attachment.isNull()) {
            QMessageLogger().critical() << attachmentNotFoundText(task.attachmentId());
            deleteAttachmentDownloadTaskByAttachmentId(task.attachmentId());
            continue;
        }
        if (file.size() != attachment.fileSize()) {
            deleteAttachmentDownloadTaskByAttachmentId(task.attachmentId());
        }
    }
}

} // namespace engine_impl
