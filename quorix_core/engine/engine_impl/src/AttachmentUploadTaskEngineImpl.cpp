#include "AttachmentUploadTaskEngineImpl.h"

#include "AttachmentUploadTaskCreatedEngineEvent.h"
#include "AttachmentUploadTaskDao.h"
#include "AttachmentUploadTaskDeletedEngineEvent.h"
#include "AttachmentUploadTaskUpdatedEngineEvent.h"
#include "EngineImpl.h"
#include "TransferTaskEngineSteps.h"

namespace engine_impl {

namespace {

struct UploadTaskKind
{
    using Task = AttachmentUploadTask;
    using CreatedEvent = AttachmentUploadTaskCreatedEngineEvent;
    using UpdatedEvent = AttachmentUploadTaskUpdatedEngineEvent;
    using DeletedEvent = AttachmentUploadTaskDeletedEngineEvent;
    static constexpr const char *taskName = "AttachmentUploadTask";

    static void insert(Storage *storage, const Task &task)
    {
        storage->attachmentUploadTaskDao()->insertAttachmentUploadTask(task);
    }
    static void update(Storage *storage, const Task &task)
    {
        storage->attachmentUploadTaskDao()->updateAttachmentUploadTask(task);
    }
    static void remove(Storage *storage, qint64 attachmentId)
    {
        storage->attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    }
    static Task find(Storage *storage, qint64 attachmentId)
    {
        return storage->attachmentUploadTaskDao()->findAttachmentUploadTaskByAttachmentId(
            attachmentId);
    }
    static QList<Task> selectAll(Storage *storage)
    {
        return storage->attachmentUploadTaskDao()->selectAllAttachmentUploadTasks();
    }
};

using Steps = TransferTaskEngineSteps<UploadTaskKind>;

} // namespace

AttachmentUploadTaskEngineImpl::AttachmentUploadTaskEngineImpl(Storage *storage, EngineImpl *engine)
    : AttachmentUploadTaskEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{ }

void AttachmentUploadTaskEngineImpl::createAttachmentUploadTask(const AttachmentUploadTask &task)
{
    Steps::create(m_storage, task, [this](const EngineEvent &event) { emit engineEvent(event); });
}

void AttachmentUploadTaskEngineImpl::updateAttachmentUploadTask(const AttachmentUploadTask &task)
{
    Steps::update(m_storage, task, [this](const EngineEvent &event) { emit engineEvent(event); });
}

void AttachmentUploadTaskEngineImpl::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    Steps::remove(m_storage, attachmentId,
                  [this](const EngineEvent &event) { emit engineEvent(event); });
}

void AttachmentUploadTaskEngineImpl::deleteAttachmentUploadTasksByAttachmentIds(
    const QList<qint64> &attachmentIds)
{
    for (const qint64 attachmentId : Steps::storedAttachmentIds(m_storage, attachmentIds)) {
        deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    }
}

AttachmentUploadTask
AttachmentUploadTaskEngineImpl::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    return UploadTaskKind::find(m_storage, attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskEngineImpl::selectAllAttachmentUploadTasks()
{
    return UploadTaskKind::selectAll(m_storage);
}

} // namespace engine_impl
