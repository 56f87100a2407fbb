#include "impl/AttachmentUploadTaskDaoImpl.h"

#include "AttachmentUploadTask.h"
#include "impl/DaoImplNeeds.h"
#include "impl/SqlErrorText.h"

#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

AttachmentUploadTaskDaoImpl::AttachmentUploadTaskDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, "
        "FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES "
        "ATTACHMENT (ATTACHMENT_ID))"));
}

void AttachmentUploadTaskDaoImpl::insertAttachmentUploadTask(const AttachmentUploadTask &task)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "INSERT INTO ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, ?, "
        "?)");
    query->bindValue(0, task.attachmentId());
    query->bindValue(1, task.filePathName());
    query->bindValue(2, int(task.state().value()));
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::AttachmentUploadTaskDaoImpl::insertAttachmentUploadTask");
}

void AttachmentUploadTaskDaoImpl::updateAttachmentUploadTask(const AttachmentUploadTask &task)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "UPDATE ATTACHMENT_UPLOAD_TASK SET FILE_PATH_NAME = ?, STATE = ? WHERE ATTACHMENT_ID = ?");
    query->bindValue(0, task.filePathName());
    query->bindValue(1, int(task.state().value()));
    query->bindValue(2, task.attachmentId());
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::AttachmentUploadTaskDaoImpl::updateAttachmentUploadTask");
}

void AttachmentUploadTaskDaoImpl::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "DELETE FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?");
    query->bindValue(0, attachmentId);
    query->exec();
    throwIfQueryFailed(
        *query,
        "storage_impl::AttachmentUploadTaskDaoImpl::deleteAttachmentUploadTaskByAttachmentId");
}

AttachmentUploadTask
AttachmentUploadTaskDaoImpl::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    static const char *const where
        = "storage_impl::AttachmentUploadTaskDaoImpl::findAttachmentUploadTaskByAttachmentId";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "SELECT * FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?");
    query->bindValue(0, attachmentId);
    query->exec();
    throwIfQueryFailed(*query, where);
    AttachmentUploadTask task;
    if (query->next())
        task = fromRow(*query);
    finishRead(*query, where);
    return task;
}

QList<AttachmentUploadTask> AttachmentUploadTaskDaoImpl::selectAllAttachmentUploadTasks()
{
    static const char *const where
        = "storage_impl::AttachmentUploadTaskDaoImpl::selectAllAttachmentUploadTasks";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery("SELECT * FROM ATTACHMENT_UPLOAD_TASK");
    query->exec();
    throwIfQueryFailed(*query, where);
    QList<AttachmentUploadTask> tasks;
    while (query->next())
        tasks.append(fromRow(*query));
    finishRead(*query, where);
    return tasks;
}

AttachmentUploadTask AttachmentUploadTaskDaoImpl::fromRow(const QSqlQuery &query)
{
    return AttachmentUploadTask(query.value(0).toLongLong(), query.value(1).toString(),
                                AttachmentUploadTaskState::fromInt(query.value(2).toInt()));
}

} // namespace storage_impl
