#include "impl/AttachmentDownloadTaskDaoImpl.h"

#include "AttachmentDownloadTask.h"
#include "impl/DaoImplNeeds.h"
#include "impl/SqlErrorText.h"

#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

AttachmentDownloadTaskDaoImpl::AttachmentDownloadTaskDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, "
        "FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES "
        "ATTACHMENT (ATTACHMENT_ID))"));
}

void AttachmentDownloadTaskDaoImpl::insertAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("INSERT INTO ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID, "
                                        "FILE_PATH_NAME, STATE ) VALUES (?, ?, "
                                        "?)");
    query->bindValue(0, task.attachmentId());
    query->bindValue(1, task.filePathName());
    query->bindValue(2, int(task.state().value()));
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::AttachmentDownloadTaskDaoImpl::insertAttachmentDownloadTask");
}

void AttachmentDownloadTaskDaoImpl::updateAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("UPDATE ATTACHMENT_DOWNLOAD_TASK SET FILE_PATH_NAME = ?, "
                                        "STATE = ? WHERE ATTACHMENT_ID = ?");
    query->bindValue(0, task.filePathName());
    query->bindValue(1, int(task.state().value()));
    query->bindValue(2, task.attachmentId());
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::AttachmentDownloadTaskDaoImpl::updateAttachmentDownloadTask");
}

void AttachmentDownloadTaskDaoImpl::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "DELETE FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?");
    query->bindValue(0, attachmentId);
    query->exec();
    throwIfQueryFailed(
        *query,
        "storage_impl::AttachmentDownloadTaskDaoImpl::deleteAttachmentDownloadTaskByAttachmentId");
}

AttachmentDownloadTask
AttachmentDownloadTaskDaoImpl::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    static const char *const where
        = "storage_impl::AttachmentDownloadTaskDaoImpl::findAttachmentDownloadTaskByAttachmentId";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "SELECT * FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?");
    query->bindValue(0, attachmentId);
    query->exec();
    throwIfQueryFailed(*query, where);
    AttachmentDownloadTask task;
    if (query->next())
        task = fromRow(*query);
    finishRead(*query, where);
    return task;
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskDaoImpl::selectAllAttachmentDownloadTasks()
{
    static const char *const where
        = "storage_impl::AttachmentDownloadTaskDaoImpl::selectAllAttachmentDownloadTasks";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery("SELECT * FROM ATTACHMENT_DOWNLOAD_TASK");
    query->exec();
    throwIfQueryFailed(*query, where);
    QList<AttachmentDownloadTask> tasks;
    while (query->next())
        tasks.append(fromRow(*query));
    finishRead(*query, where);
    return tasks;
}

AttachmentDownloadTask AttachmentDownloadTaskDaoImpl::fromRow(const QSqlQuery &query)
{
    return AttachmentDownloadTask(query.value(0).toLongLong(), query.value(1).toString(),
                                  AttachmentDownloadTaskState::fromInt(query.value(2).toInt()));
}

} // namespace storage_impl
