/*
 * Supplies the SQL and the error names for download tasks and hands all work to a
 * TransferTaskTable, so the public methods only forward. Rows are keyed by attachment id, which is
 * why no id is generated here. Upload tasks have a table of their own, so one attachment can have
 * a task of each kind.
 */
#include "impl/AttachmentDownloadTaskDaoImpl.h"

namespace storage_impl {

namespace {

// Filled by position, so the order must match the members of Statements: create, insert, update,
// delete, find one, select all. The placeholder order differs too: insert takes id, path, state,
// while update takes path, state, id. The primary key allows one download task per attachment, and
// the foreign key ties it to an existing ATTACHMENT row.
const TransferTaskTable<AttachmentDownloadTask, AttachmentDownloadTaskState>::Statements kStatements
    = {
        "CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, "
        "FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES "
        "ATTACHMENT (ATTACHMENT_ID))",
        "INSERT INTO ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, "
        "?, ?)",
        "UPDATE ATTACHMENT_DOWNLOAD_TASK SET FILE_PATH_NAME = ?, STATE = ? WHERE ATTACHMENT_ID = ?",
        "DELETE FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?",
        "SELECT * FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?",
        "SELECT * FROM ATTACHMENT_DOWNLOAD_TASK",
};

// Also positional: insert, update, delete, find, select all. There is no entry for the create
// statement, so this list is one shorter than kStatements.
const TransferTaskTable<AttachmentDownloadTask, AttachmentDownloadTaskState>::OperationNames
    kOperationNames
    = {
        "storage_impl::AttachmentDownloadTaskDaoImpl::insertAttachmentDownloadTask",
        "storage_impl::AttachmentDownloadTaskDaoImpl::updateAttachmentDownloadTask",
        "storage_impl::AttachmentDownloadTaskDaoImpl::deleteAttachmentDownloadTaskByAttachmentId",
        "storage_impl::AttachmentDownloadTaskDaoImpl::findAttachmentDownloadTaskByAttachmentId",
        "storage_impl::AttachmentDownloadTaskDaoImpl::selectAllAttachmentDownloadTasks",
};

} // namespace

AttachmentDownloadTaskDaoImpl::AttachmentDownloadTaskDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_table(daoImplNeeds, kStatements, kOperationNames)
{ }

void AttachmentDownloadTaskDaoImpl::insertAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    m_table.insert(task);
}

void AttachmentDownloadTaskDaoImpl::updateAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    m_table.update(task);
}

void AttachmentDownloadTaskDaoImpl::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    m_table.remove(attachmentId);
}

AttachmentDownloadTask
AttachmentDownloadTaskDaoImpl::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    return m_table.find(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskDaoImpl::selectAllAttachmentDownloadTasks()
{
    return m_table.selectAll();
}

} // namespace storage_impl
