#pragma once

#include "AttachmentUploadTaskEngine.h"

class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

class AttachmentUploadTaskEngineImpl : public AttachmentUploadTaskEngine
{
    Q_OBJECT
public:
    AttachmentUploadTaskEngineImpl(Storage *storage, EngineImpl *engine);

    void createAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void updateAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    void deleteAttachmentUploadTasksByAttachmentIds(const QList<qint64> &attachmentIds) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    EngineImpl *m_engine;
};

} // namespace engine_impl
