/*
 * Declares the upload-task DAO that wraps another DAO of the same interface and keeps its tasks in
 * a map, so it can be passed wherever that interface is expected.
 */
#pragma once

#include "AttachmentUploadTask.h"
#include "AttachmentUploadTaskDao.h"
#include "impl/TransferTaskMap.h"

#include <QString>

namespace storage_cache_impl {

// The whole ATTACHMENT_UPLOAD_TASK table in memory after its first use.
class AttachmentUploadTaskCache : public AttachmentUploadTaskDao
{
public:
    explicit AttachmentUploadTaskCache(AttachmentUploadTaskDao *wrapped);

    void insertAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void updateAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

    // Empties the map only; no row is deleted.
    void clear();
    QString toString() const;

private:
    // Borrowed: the loader in m_tasks holds the same pointer, so the DAO must live longer than
    // this cache.
    AttachmentUploadTaskDao *m_wrapped;
    TransferTaskMap<AttachmentUploadTask> m_tasks;
};

} // namespace storage_cache_impl
