/*
 * Serves attachment upload tasks from memory: the constructor hands m_tasks a loader for the whole
 * table, and finds and listings are answered by that map. A write goes through three steps in a
 * fixed order, which are load, table, map.
 */
#include "impl/AttachmentUploadTaskCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

AttachmentUploadTaskCache::AttachmentUploadTaskCache(AttachmentUploadTaskDao *wrapped)
    : m_wrapped(wrapped)
    , m_tasks([wrapped]() { return wrapped->selectAllAttachmentUploadTasks(); })
{ }

void AttachmentUploadTaskCache::insertAttachmentUploadTask(const AttachmentUploadTask &task)
{
    // A first load made after the write would already contain the new task, and onInserted would
    // then meet it a second time.
    m_tasks.load();
    m_wrapped->insertAttachmentUploadTask(task);
    m_tasks.onInserted(task);
}

void AttachmentUploadTaskCache::updateAttachmentUploadTask(const AttachmentUploadTask &task)
{
    m_tasks.load();
    m_wrapped->updateAttachmentUploadTask(task);
    m_tasks.onUpdated(task);
}

void AttachmentUploadTaskCache::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    m_tasks.load();
    // If this throws, onDeleted is skipped and the task stays in the map.
    m_wrapped->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    m_tasks.onDeleted(attachmentId);
}

AttachmentUploadTask
AttachmentUploadTaskCache::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    return m_tasks.find(attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskCache::selectAllAttachmentUploadTasks()
{
    return m_tasks.selectAll();
}

void AttachmentUploadTaskCache::clear()
{
    m_tasks.clear();
}

QString AttachmentUploadTaskCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::AttachmentUploadTaskCache::toString"))
        + QLatin1Char('[') + QString::number(m_tasks.size()) + QLatin1Char(']');
}

} // namespace storage_cache_impl
