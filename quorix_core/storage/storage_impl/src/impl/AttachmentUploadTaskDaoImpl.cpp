/*
 * Supplies the SQL and the error names for upload tasks and hands all work to a TransferTaskTable,
 * so the public methods only forward. A task has no id of its own; the attachment id identifies it
 * in every lookup, update and delete.
 */
#include "impl/AttachmentUploadTaskDaoImpl.h"

namespace storage_impl {

namespace {

// Filled by position: create, insert, update, delete, find one, select all. Swapping two entries
// would still compile, as all are plain strings. Insert binds id, path, state; update binds path,
// state, id. A second insert for the same attachment violates the primary key, so a changed path
// or state has to go through update.
const TransferTaskTable<AttachmentUploadTask, AttachmentUploadTaskState>::Statements kStatements = {
    "CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, "
    "FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES "
    "ATTACHMENT (ATTACHMENT_ID))",
    "INSERT INTO ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, ?, ?)",
    "UPDATE ATTACHMENT_UPLOAD_TASK SET FILE_PATH_NAME = ?, STATE = ? WHERE ATTACHMENT_ID = ?",
    "DELETE FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?",
    "SELECT * FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?",
    "SELECT * FROM ATTACHMENT_UPLOAD_TASK",
};

// Reported as the place of a failure, in the order insert, update, delete, find, select all; a
// renamed method needs its text changed here by hand.
const TransferTaskTable<AttachmentUploadTask, AttachmentUploadTaskState>::OperationNames
    kOperationNames
    = {
        "storage_impl::AttachmentUploadTaskDaoImpl::insertAttachmentUploadTask",
        "storage_impl::AttachmentUploadTaskDaoImpl::updateAttachmentUploadTask",
        "storage_impl::AttachmentUploadTaskDaoImpl::deleteAttachmentUploadTaskByAttachmentId",
        "storage_impl::AttachmentUploadTaskDaoImpl::findAttachmentUploadTaskByAttachmentId",
        "storage_impl::AttachmentUploadTaskDaoImpl::selectAllAttachmentUploadTasks",
};

} // namespace

AttachmentUploadTaskDaoImpl::AttachmentUploadTaskDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_table(daoImplNeeds, kStatements, kOperationNames)
{ }

void AttachmentUploadTaskDaoImpl::insertAttachmentUploadTask(const AttachmentUploadTask &task)
{
    m_table.insert(task);
}

void AttachmentUploadTaskDaoImpl::updateAttachmentUploadTask(const AttachmentUploadTask &task)
{
    m_table.update(task);
}

void AttachmentUploadTaskDaoImpl::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    m_table.remove(attachmentId);
}

AttachmentUploadTask
AttachmentUploadTaskDaoImpl::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    return m_table.find(attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskDaoImpl::selectAllAttachmentUploadTasks()
{
    return m_table.selectAll();
}

} // namespace storage_impl
