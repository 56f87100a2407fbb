/*
 * Declares the download task store as a thin typed front for TransferTaskTable, which is
 * instantiated with the download task and its state.
 */
#pragma once

#include "AttachmentDownloadTask.h"
#include "AttachmentDownloadTaskDao.h"
#include "impl/TransferTaskTable.h"

namespace storage_impl {

class DaoImplNeeds;

class AttachmentDownloadTaskDaoImpl : public AttachmentDownloadTaskDao
{
public:
    explicit AttachmentDownloadTaskDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;

private:
    // Held by value, so the full template and task type must be included above, while DaoImplNeeds
    // needs only a forward declaration.
    TransferTaskTable<AttachmentDownloadTask, AttachmentDownloadTaskState> m_table;
};

} // namespace storage_impl
