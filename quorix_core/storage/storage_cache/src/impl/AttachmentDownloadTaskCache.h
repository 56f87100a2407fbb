/*
 * Declares a DAO that stands in front of another one with the same interface, so callers can use
 * either, and that answers reads from a task map.
 */
#pragma once

#include "AttachmentDownloadTask.h"
#include "AttachmentDownloadTaskDao.h"
#include "impl/TransferTaskMap.h"

#include <QString>

namespace storage_cache_impl {

// The whole ATTACHMENT_DOWNLOAD_TASK table in memory after its first use.
class AttachmentDownloadTaskCache : public AttachmentDownloadTaskDao
{
public:
    explicit AttachmentDownloadTaskCache(AttachmentDownloadTaskDao *wrapped);

    void insertAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;

    // Forgets the tasks in memory only; the table keeps its rows.
    void clear();
    QString toString() const;

private:
    // Not owned, and also captured by the loader in m_tasks, so it must outlive this object.
    AttachmentDownloadTaskDao *m_wrapped;
    TransferTaskMap<AttachmentDownloadTask> m_tasks;
};

} // namespace storage_cache_impl
