#pragma once

#include "AttachmentUploadTaskDao.h"

class QSqlQuery;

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
    static AttachmentUploadTask fromRow(const QSqlQuery &query);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
