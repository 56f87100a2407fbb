/*
 * Keeps at most m_maxFiles attachment files and hands them out by attachment id, dropping the
 * least recently used one to make room. m_lastUse holds the counter value of an id's latest
 * request. Outside the destructor, removals by expiry, finished upload, explicit drop or the limit
 * go through one slot, which clears the entries in both maps and closes the file.
 */
#include "impl/AttachmentFilePool.h"

#include <QDebug>

#include <limits>

#include "impl/AttachmentFile.h"

namespace attachment_file_storage_impl {

AttachmentFilePool::AttachmentFilePool(AttachmentFileStorageImpl *storage, int maxFiles,
                                       QObject *parent)
    : QObject(parent)
    , m_storage(storage)
    , m_maxFiles(qMax(1, maxFiles))
{ }

AttachmentFilePool::~AttachmentFilePool()
{
    // Objects already dropped wait for deleteLater; these are still ours.
    const QList<AttachmentFile *> files = m_files.values();
    m_files.clear();
    qDeleteAll(files);
}

// The pool owns the returned file, and a later request for another id may close it, so it should
// be fetched anew for each use.
AttachmentFile *AttachmentFilePool::attachmentFile(qint64 attachmentId)
{
    m_lastUse.insert(attachmentId, ++m_useCounter);
    if (AttachmentFile *file = m_files.value(attachmentId)) {
        return file;
    }
    // Room is made before the new file is inserted, so the new one cannot be chosen. With a limit
    // of 2 and requests for 1, 2, 1, 3, ids 1 and 2 hold uses 3 and 2, so 2 is dropped.
    while (m_files.size() >= m_maxFiles) {
        dropLeastRecentlyUsed();
    }
    auto *file = new AttachmentFile(attachmentId, m_storage);
    connect(file, &AttachmentFile::deleteFromAttachmentFilePoolRequested, this,
            &AttachmentFilePool::onDeleteFromAttachmentFilePoolRequested, Qt::DirectConnection);
    m_files.insert(attachmentId, file);
    return file;
}

void AttachmentFilePool::dropLeastRecentlyUsed()
{
    qint64 oldestId = 0;
    quint64 oldestUse = std::numeric_limits<quint64>::max();
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        const quint64 use = m_lastUse.value(it.key());
        if (use < oldestUse) {
            oldestUse = use;
            oldestId = it.key();
        }
    }
    dropAttachmentFile(oldestId);
}

void AttachmentFilePool::dropAttachmentFile(qint64 attachmentId)
{
    if (AttachmentFile *file = m_files.value(attachmentId)) {
        onDeleteFromAttachmentFilePoolRequested(file);
    }
}

void AttachmentFilePool::onDeleteFromAttachmentFilePoolRequested(AttachmentFile *file)
{
    for (auto it = m_files.begin(); it != m_files.end();) {
        // Compared by pointer, not id: a dropped file whose timer fires before its deletion must
        // not take out a newer file for the same id.
        if (it.value() == file) {
            m_lastUse.remove(it.key());
            it = m_files.erase(it);
        } else {
            ++it;
        }
    }
    // The descriptor goes now, the object once the running call is over.
    file->close();
    file->deleteLater();
    qDebug() << "AttachmentFile-s count:" << m_files.size();
}

} // namespace attachment_file_storage_impl
