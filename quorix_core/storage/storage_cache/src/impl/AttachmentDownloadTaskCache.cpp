/*
 * Serves attachment download tasks from a map of the whole table, and carries each write to the
 * wrapped DAO and then to the map. Reads go only to m_tasks, which gets its rows through the
 * loader given in the constructor.
 */
#include "impl/AttachmentDownloadTaskCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

AttachmentDownloadTaskCache::AttachmentDownloadTaskCache(AttachmentDownloadTaskDao *wrapped)
    : m_wrapped(wrapped)
    , m_tasks([wrapped]() { return wrapped->selectAllAttachmentDownloadTasks(); })
{ }

void AttachmentDownloadTaskCache::insertAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    // Loading comes before the write, so a first load reads the table without this task and
    // onInserted is what adds it.
    m_tasks.load();
    m_wrapped->insertAttachmentDownloadTask(task);
    m_tasks.onInserted(task);
}

void AttachmentDownloadTaskCache::updateAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    m_tasks.load();
    // Should this throw, onUpdated is not reached and the map keeps the old task.
    m_wrapped->updateAttachmentDownloadTask(task);
    m_tasks.onUpdated(task);
}

void AttachmentDownloadTaskCache::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    m_tasks.load();
    m_wrapped->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
    m_tasks.onDeleted(attachmentId);
}

AttachmentDownloadTask
AttachmentDownloadTaskCache::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    return m_tasks.find(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskCache::selectAllAttachmentDownloadTasks()
{
    return m_tasks.selectAll();
}

void AttachmentDownloadTaskCache::clear()
{
    m_tasks.clear();
}

QString AttachmentDownloadTaskCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::AttachmentDownloadTaskCache::toString"))
        + QLatin1Char('[') + QString::number(m_tasks.size()) + QLatin1Char(']');
}

} // namespace storage_cache_impl
