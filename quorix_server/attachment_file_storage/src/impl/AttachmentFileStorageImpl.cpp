/*
 * Maps each attachment id to a hashed path below one directory and does the disk work for it.
 * Chunk writes and reads go through pooled open files, while deleting and setting aside first drop
 * the pooled object. Files of a single deleted record take a detour: they are moved to a set-aside
 * directory, and either return when the same id is created again or are removed on the next turn
 * of the event loop. Two shared pieces of state tie this together: the file pool and the set of
 * ids now set aside.
 */
#include "impl/AttachmentFileStorageImpl.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QtEndian>

#include "AttachmentChunkResponse.h"
#include "TcpConnectionFinder.h"
#include "impl/AttachmentChecksumCalculator.h"
#include "impl/AttachmentFile.h"
#include "impl/AttachmentFilePool.h"
#include "impl/AttachmentUploadProgressEventSender.h"
#include "impl/EngineEventHandler.h"
#include "misc/FileUtil.h"
#include "serialization/DataFrame.h"

namespace attachment_file_storage_impl {

AttachmentFileStorageImpl::AttachmentFileStorageImpl(const QString &attachmentsDirPath,
                                                     Engine *engine,
                                                     TcpConnectionPool *tcpConnectionPool,
                                                     const UserSessionLookup *userSessions,
                                                     QObject *parent)
    : AttachmentFileStorage(parent)
    , m_attachmentsDirPath(attachmentsDirPath)
    , m_engine(engine)
    , m_tcpConnectionPool(tcpConnectionPool)
    , m_userSessions(userSessions)
    , m_filePool(new AttachmentFilePool(this, kMaxOpenFiles, this))
    , m_progressEventSender(new AttachmentUploadProgressEventSender(this, this))
{
    // What a run that ended between a deletion and its clean-up set aside.
    QDir(setAsideDirPath()).removeRecursively();
    // Created last, since its constructor already asks this object for the engine, and parented
    // here, so it lives as long as the store. Leftovers are gone by then, so no file set aside in
    // this run can be swept away with them.
    new EngineEventHandler(this);
}

AttachmentFileStorageImpl::~AttachmentFileStorageImpl()
{
    // A clean-up still waiting in the event loop never fires once this object is gone, so it is
    // done here.
    removeSetAsideFiles();
}

// The name is the 40 hex digits of the SHA-1 of the id, cut as 2 + 2 + 36: a digest starting
// 0a1b2c gives <root>/0a/1b/2c... and spreads the files over up to 65536 directories. Changing any
// step here makes the files already stored unreachable.
QString AttachmentFileStorageImpl::attachmentFilePath(qint64 attachmentId) const
{
    // Fixing the byte order gives an id the same path on every machine.
    const qint64 littleEndianId = qToLittleEndian(attachmentId);
    const QString digits = QString::fromLatin1(
        QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char *>(&littleEndianId), sizeof(littleEndianId)),
            QCryptographicHash::Sha1)
            .toHex());
    return m_attachmentsDirPath + QLatin1Char('/') + digits.left(2) + QLatin1Char('/')
        + digits.mid(2, 2) + QLatin1Char('/') + digits.mid(4);
}

QString AttachmentFileStorageImpl::attachmentThumbnailFilePath(qint64 attachmentId) const
{
    return attachmentFilePath(attachmentId) + QStringLiteral("_thumb.png");
}

bool AttachmentFileStorageImpl::deleteAttachmentFile(qint64 attachmentId)
{
    // An open descriptor would keep the bytes on disk, and some systems
    // refuse to remove an open file at all.
    m_filePool->dropAttachmentFile(attachmentId);

    const QString filePath = attachmentFilePath(attachmentId);
    bool removedAny = false;
    // A file that is not there is no failure: deleting an attachment that never got any bytes
    // returns true. Only a refused removal gives false, and the other file is still tried.
    bool result = true;
    for (const QString &path : {filePath, attachmentThumbnailFilePath(attachmentId)}) {
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        if (QFile::remove(path)) {
            removedAny = true;
        } else {
            qCritical() << "Cannot remove" << path;
            result = false;
        }
    }
    if (removedAny) {
        removeEmptyDirectories(QFileInfo(filePath).path());
    }
    return result;
}

void AttachmentFileStorageImpl::removeEmptyDirectories(const QString &dirPath) const
{
    const QString root = QDir::cleanPath(m_attachmentsDirPath);
    QString path = QDir::cleanPath(dirPath);
    // For <root>/0a/1b the passes remove 1b, then 0a, and the third finds the root itself and
    // stops. A directory still holding another attachment's files ends the walk earlier.
    for (int level = 0; level < 3; ++level) {
        // The added slash keeps out both the root itself and a neighbour whose name merely begins
        // the same, such as /data2 beside /data.
        if (!path.startsWith(root + QLatin1Char('/'))) {
            return;
        }
        // rmdir only ever removes an empty directory.
        if (!QDir().rmdir(path)) {
            return;
        }
        path = QFileInfo(path).path();
    }
}

bool AttachmentFileStorageImpl::ensureDirectory(const QString &dirPath)
{
    if (QDir::isRelativePath(dirPath)) {
        qCritical() << "Relative directory path refused:" << dirPath;
        return false;
    }
    QDir().mkpath(dirPath);
    // This check alone decides the result, so a directory that already exists counts as success
    // and a plain file of that name as failure.
    return QFileInfo(dirPath).isDir();
}

AppendAttachmentChunkError
AttachmentFileStorageImpl::appendAttachmentChunk(qint64 attachmentId, qint64 chunkOffset,
                                                 const QByteArray &chunkData, qint64 fileSize)
{
    // Checked for every chunk, not just the first, because deleting a neighbouring attachment may
    // have removed the directories once they were empty.
    if (!ensureDirectory(QFileInfo(attachmentFilePath(attachmentId)).path())) {
        return AppendAttachmentChunkError::FileWriteError;
    }
    return m_filePool->attachmentFile(attachmentId)->appendChunk(chunkOffset, chunkData, fileSize);
}

// Worked out on the first call and kept, as neither the frame limit nor the size of an empty
// response changes.
qint64 AttachmentFileStorageImpl::maxReadLength()
{
    // The response's other items have a fixed size, so an empty one tells
    // what is left of the frame for the data.
    static const qint64 kMaxReadLength = DataFrame::kDefaultMaxDataLength
        - client_server_protocol::AttachmentChunkResponse(
              0, client_server_protocol::ResponseError(), 0, 0, QByteArray())
              .toByteArray()
              .size();
    return kMaxReadLength;
}

// A length above maxReadLength() is cut down rather than refused, so a caller may get fewer bytes
// than it asked for and has to continue from what it received.
bool AttachmentFileStorageImpl::readAttachmentChunk(qint64 attachmentId, qint64 offset, int length,
                                                    QByteArray *data)
{
    if (!data || offset < 0 || length < 0) {
        return false;
    }
    return m_filePool->attachmentFile(attachmentId)
        ->readChunk(offset, qMin<qint64>(length, maxReadLength()), data);
}

// Tries to move the temporary file into place, which costs no copying, and falls back to feeding
// it through appendAttachmentChunk() block by block, for example when the two paths lie on
// different file systems. An empty or closed file is refused.
bool AttachmentFileStorageImpl::importAttachmentFile(qint64 attachmentId,
                                                     QSharedPointer<QTemporaryFile> file)
{
    if (!file || !file->isOpen() || file->size() <= 0) {
        return false;
    }
    const qint64 fileSize = file->size();
    const QString filePath = attachmentFilePath(attachmentId);
    // Asking for the name gives an unnamed temporary file a name, and only a
    // named one can be opened again after a refused rename.
    (void)file->fileName();
    // Has to come before the rename: otherwise the temporary file object would delete the stored
    // file when it is destroyed. Each path on which the move fails switches it back on, so that
    // the temporary file does not stay behind.
    file->setAutoRemove(false);
    if (!ensureDirectory(QFileInfo(filePath).path())) {
        file->setAutoRemove(true);
        return false;
    }
    if (file->rename(filePath)) {
        file->close();
        return true;
    }

    file->setAutoRemove(true);
    // A failed rename leaves the temporary file closed but still there;
    // opening it again gives back the same file.
    if (!file->isOpen() && !file->open()) {
        return false;
    }
    // The position may still be where the writer of the file left it.
    if (!file->seek(0)) {
        return false;
    }
    qint64 offset = 0;
    // A file of 1200000 bytes goes over as blocks of 524288, 524288 and 151424 bytes.
    while (offset < fileSize) {
        const QByteArray block = file->read(qMin(kImportBlockSize, fileSize - offset));
        // Nothing read before the end means an error or a file that shrank; without this exit the
        // loop would never finish.
        if (block.isEmpty()) {
            return false;
        }
        if (appendAttachmentChunk(attachmentId, offset, block, fileSize)
            != AppendAttachmentChunkError::Ok) {
            return false;
        }
        offset += block.size();
    }
    file->close();
    return true;
}

bool AttachmentFileStorageImpl::setAttachmentThumbnail(qint64 attachmentId,
                                                       const QByteArray &thumbnail)
{
    const QString path = attachmentThumbnailFilePath(attachmentId);
    if (thumbnail.isEmpty() && QFileInfo(path).isFile() && !QFile::remove(path)) {
        return false;
    }
    if (!ensureDirectory(path.left(path.lastIndexOf(QLatin1Char('/'))))) {
        return false;
    }
    return FileUtil::writeAll(path, thumbnail);
}

bool AttachmentFileStorageImpl::readAttachmentThumbnail(qint64 attachmentId, QByteArray *thumbnail)
{
    const QFileInfo info(attachmentThumbnailFilePath(attachmentId));
    if (!info.isFile()) {
        return false;
    }
    return FileUtil::readAll(info.absoluteFilePath(), thumbnail);
}

TcpConnectionList AttachmentFileStorageImpl::connectionsByRoomId(qint64 roomId) const
{
    return TcpConnectionFinder(m_tcpConnectionPool, m_userSessions, m_engine)
        .connectionsByRoomId(roomId);
}

QString AttachmentFileStorageImpl::setAsideDirPath() const
{
    // No attachment directory has a name of this form.
    return m_attachmentsDirPath + QStringLiteral("/set-aside");
}

// Moves the file and its thumbnail to names made from the plain id, so that
// takeBackAttachmentFiles() can find them with nothing but the id.
void AttachmentFileStorageImpl::setAsideAttachmentFiles(qint64 attachmentId)
{
    m_filePool->dropAttachmentFile(attachmentId);
    const QString filePath = attachmentFilePath(attachmentId);
    const QString setAsidePath
        = setAsideDirPath() + QLatin1Char('/') + QString::number(attachmentId);
    bool movedAny = false;
    for (const auto &[from, to] : {std::pair {filePath, setAsidePath},
                                   {attachmentThumbnailFilePath(attachmentId),
                                    setAsidePath + QStringLiteral("_thumb.png")}}) {
        if (!QFileInfo(from).isFile()) {
            continue;
        }
        // QFile::rename() does not overwrite, so an older file of that name has to go first.
        QFile::remove(to);
        if (ensureDirectory(setAsideDirPath()) && QFile::rename(from, to)) {
            // A file that cannot be moved is removed at once, as its record is already deleted; it
            // cannot be taken back afterwards.
            movedAny = true;
        } else if (!QFile::remove(from)) {
            qCritical() << "Cannot remove" << from;
        }
    }
    removeEmptyDirectories(QFileInfo(filePath).path());
    if (!movedAny) {
        return;
    }
    // Tested before the insertion below, so the first id of a batch schedules the clean-up and
    // later ones share it. The zero timer fires only after control returns to the event loop,
    // which leaves the current call time to create the record again.
    if (m_setAsideAttachmentIds.isEmpty()) {
        QTimer::singleShot(0, this, &AttachmentFileStorageImpl::removeSetAsideFiles);
    }
    m_setAsideAttachmentIds.insert(attachmentId);
}

void AttachmentFileStorageImpl::takeBackAttachmentFiles(qint64 attachmentId)
{
    // Most creations are of new attachments, whose id is not in the set, and end here. Removing
    // the id first also means that a second creation event moves nothing.
    if (!m_setAsideAttachmentIds.remove(attachmentId)) {
        return;
    }
    const QString filePath = attachmentFilePath(attachmentId);
    const QString setAsidePath
        = setAsideDirPath() + QLatin1Char('/') + QString::number(attachmentId);
    for (const auto &[from, to] : {std::pair {setAsidePath, filePath},
                                   {setAsidePath + QStringLiteral("_thumb.png"),
                                    attachmentThumbnailFilePath(attachmentId)}}) {
        // The directories are made again because setting the files aside may have removed them as
        // empty. A missing thumbnail is simply skipped.
        if (QFileInfo(from).isFile()
            && !(ensureDirectory(QFileInfo(to).path()) && QFile::rename(from, to))) {
            qCritical() << "Cannot move" << from << "back to" << to;
        }
    }
    qDebug() << "Attachment files kept for attachmentId:" << attachmentId;
}

// Empties the set along with the directory, so that the next deletion schedules a clean-up of its
// own.
void AttachmentFileStorageImpl::removeSetAsideFiles()
{
    m_setAsideAttachmentIds.clear();
    QDir(setAsideDirPath()).removeRecursively();
}

void AttachmentFileStorageImpl::startChecksumVerification(qint64 attachmentId)
{
    // A child of the store, so that a run still going when the server ends
    // is stopped with it.
    auto *calculator = new AttachmentChecksumCalculator(attachmentId, this);
    calculator->start();
}

} // namespace attachment_file_storage_impl
