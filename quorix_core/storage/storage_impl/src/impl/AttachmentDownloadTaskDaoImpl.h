#pragma once

#include "AttachmentDownloadTaskDao.h"

class QSqlQuery;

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
    static AttachmentDownloadTask fromRow(const QSqlQuery &query);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
