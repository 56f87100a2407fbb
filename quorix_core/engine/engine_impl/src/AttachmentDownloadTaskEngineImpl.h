#pragma once

#include "AttachmentDownloadTaskEngine.h"

class EngineEvent;
class QTimer;
class Storage;

namespace engine_impl {

class EngineImpl;

class AttachmentDownloadTaskEngineImpl : public AttachmentDownloadTaskEngine
{
    Q_OBJECT
public:
    AttachmentDownloadTaskEngineImpl(Storage *storage, EngineImpl *engine);

    void createAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    void deleteAttachmentDownloadTasksByAttachmentIds(const QList<qint64> &attachmentIds) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;
    void deleteCompletedAttachmentDownloadTasks() override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    EngineImpl *m_engine;
    // Runs the clean-up once an hour; a child of this object.
    QTimer *m_cleanUpTimer;
};

} // namespace engine_impl
