/*
 * Declares the upload task store, which implements its interface by forwarding to a
 * TransferTaskTable for upload tasks and their states.
 */
#pragma once

#include "AttachmentUploadTask.h"
#include "AttachmentUploadTaskDao.h"
#include "impl/TransferTaskTable.h"

namespace storage_impl {

class DaoImplNeeds;

class AttachmentUploadTaskDaoImpl : public AttachmentUploadTaskDao
{
public:
    explicit AttachmentUploadTaskDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void updateAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

private:
    // The only member; the statements and names it works with are given to it in the constructor.
    TransferTaskTable<AttachmentUploadTask, AttachmentUploadTaskState> m_table;
};

} // namespace storage_impl
