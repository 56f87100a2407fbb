#include "impl/StorageCacheImpl.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentUploadTaskDao.h"
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "LocalDataItemDataType.h"
#include "RoomDao.h"
#include "ServerPropertyDao.h"
#include "StorageException.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserPictureDao.h"
#include "UserSessionSnapshotDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/AttachmentCache.h"
#include "impl/AttachmentDownloadTaskCache.h"
#include "impl/AttachmentUploadTaskCache.h"
#include "impl/LocalDataItemCache.h"
#include "impl/RoomCache.h"
#include "impl/ServerPropertyCache.h"
#include "impl/TextMessageCache.h"
#include "impl/UserCache.h"
#include "impl/UserPictureCache.h"
#include "impl/UserToRoomRelationCache.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QStringList>

namespace storage_cache_impl {

namespace {

constexpr qint16 kSnapshotVersion = 1;

} // namespace

StorageCache *StorageCacheImpl::create(Storage *wrappedStorage, QObject *parent)
{
    return new StorageCacheImpl(wrappedStorage, parent);
}

StorageCacheImpl::StorageCacheImpl(Storage *wrappedStorage, QObject *parent)
    : StorageCache(parent)
    , m_wrappedStorage(wrappedStorage)
{
    m_wrappedStorage->setParent(this);
    m_userCache = std::make_unique<UserCache>(m_wrappedStorage->userDao());
    m_userPictureCache = std::make_unique<UserPictureCache>(m_wrappedStorage->userPictureDao());
    m_roomCache = std::make_unique<RoomCache>(m_wrappedStorage->roomDao());
    m_userToRoomRelationCache
        = std::make_unique<UserToRoomRelationCache>(m_wrappedStorage->userToRoomRelationDao());
    m_textMessageCache
        = std::make_unique<TextMessageCache>(m_wrappedStorage->textMessageDao(), this);
    m_attachmentCache = std::make_unique<AttachmentCache>(m_wrappedStorage->attachmentDao());
    m_attachmentUploadTaskCache
        = std::make_unique<AttachmentUploadTaskCache>(m_wrappedStorage->attachmentUploadTaskDao());
    m_attachmentDownloadTaskCache = std::make_unique<AttachmentDownloadTaskCache>(
        m_wrappedStorage->attachmentDownloadTaskDao());
    m_localDataItemCache
        = std::make_unique<LocalDataItemCache>(m_wrappedStorage->localDataItemDao());
    m_serverPropertyCache
        = std::make_unique<ServerPropertyCache>(m_wrappedStorage->serverPropertyDao());

    // Unread summaries depend on who is in a room, which only the
    // membership cache sees change.
    m_userToRoomRelationCache->setMembershipChangeListener(m_textMessageCache.get());
    // Rolled-back writes may already be in memory; connected before the
    // load, because the load's own delete can be rolled back too.
    connect(m_wrappedStorage.get(), &Storage::writesDiscarded, this,
            &StorageCacheImpl::onWrappedWritesDiscarded);

    loadFromLocalDataItem();
}

StorageCacheImpl::~StorageCacheImpl()
{
    try {
        saveSnapshot();
    } catch (const StorageException &e) {
        // Without a snapshot the next start rebuilds the derived data from
        // the tables; a destructor has nobody to report to.
        qCritical().noquote() << e.toString();
    }
    // From here on nothing may clear caches that are being deleted.
    disconnect(m_wrappedStorage.get(), nullptr, this, nullptr);
    m_userToRoomRelationCache->setMembershipChangeListener(nullptr);
    m_userCache.reset();
    m_userPictureCache.reset();
    m_roomCache.reset();
    m_userToRoomRelationCache.reset();
    m_textMessageCache.reset();
    m_attachmentCache.reset();
    m_attachmentUploadTaskCache.reset();
    m_attachmentDownloadTaskCache.reset();
    m_localDataItemCache.reset();
    m_serverPropertyCache.reset();
    // Commits the pass, the snapshot with it, and closes the database.
    m_wrappedStorage.reset();
}

UserDao *StorageCacheImpl::userDao()
{
    return m_userCache.get();
}

UserPictureDao *StorageCacheImpl::userPictureDao()
{
    return m_userPictureCache.get();
}

RoomDao *StorageCacheImpl::roomDao()
{
    return m_roomCache.get();
}

UserToRoomRelationDao *StorageCacheImpl::userToRoomRelationDao()
{
    return m_userToRoomRelationCache.get();
}

TextMessageDao *StorageCacheImpl::textMessageDao()
{
    return m_textMessageCache.get();
}

AttachmentDao *StorageCacheImpl::attachmentDao()
{
    return m_attachmentCache.get();
}

AttachmentUploadTaskDao *StorageCacheImpl::attachmentUploadTaskDao()
{
    return m_attachmentUploadTaskCache.get();
}

AttachmentDownloadTaskDao *StorageCacheImpl::attachmentDownloadTaskDao()
{
    return m_attachmentDownloadTaskCache.get();
}

LocalDataItemDao *StorageCacheImpl::localDataItemDao()
{
    return m_localDataItemCache.get();
}

ServerPropertyDao *StorageCacheImpl::serverPropertyDao()
{
    return m_serverPropertyCache.get();
}

UserSessionSnapshotDao *StorageCacheImpl::userSessionSnapshotDao()
{
    return m_wrappedStorage->userSessionSnapshotDao();
}

const QString &StorageCacheImpl::databaseFilePathName() const
{
    return m_wrappedStorage->databaseFilePathName();
}

void StorageCacheImpl::clearCaches()
{
    m_userCache->clear();
    m_userPictureCache->clear();
    m_roomCache->clear();
    m_userToRoomRelationCache->clear();
    m_textMessageCache->clear();
    m_attachmentCache->clear();
    m_attachmentUploadTaskCache->clear();
    m_attachmentDownloadTaskCache->clear();
    m_localDataItemCache->clear();
    m_serverPropertyCache->clear();
}

QString StorageCacheImpl::toString() const
{
    const QStringList texts {
        m_userCache->toString(),
        m_userPictureCache->toString(),
        m_roomCache->toString(),
        m_userToRoomRelationCache->toString(),
        m_textMessageCache->toString(),
        m_attachmentCache->toString(),
        m_attachmentUploadTaskCache->toString(),
        m_attachmentDownloadTaskCache->toString(),
        m_localDataItemCache->toString(),
        m_serverPropertyCache->toString(),
    };
    return QStringLiteral("StorageCacheImpl[") + texts.join(QStringLiteral(", "))
        + QLatin1Char(']');
}

void StorageCacheImpl::saveSnapshot()
{
    LocalDataItemDao *dao = localDataItemDao();
    // Drops the triggers with the old rows, so that taking the id below
    // does not delete the row about to be written.
    dao->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    const qint64 localDataItemId = dao->nextLocalDataItemId();
    // Built after the last write before the insert: a rollback reported by
    // any of them has cleared the caches, and the bytes must not predate it.
    const QByteArray bytes = toByteArray();
    dao->insertLocalDataItem(
        LocalDataItem(localDataItemId, LocalDataItemDataType::StorageCache, bytes));
}

QByteArray StorageCacheImpl::toByteArray() const
{
    const QByteArray payload = m_textMessageCache->toByteArray();
    ArgList args;
    args.addInt16(kSnapshotVersion);
    args.addByteArray(payload);
    args.addByteArray(QCryptographicHash::hash(payload, QCryptographicHash::Sha1));
    return args.toByteArray();
}

bool StorageCacheImpl::fromByteArray(const QByteArray &bytes)
{
    clearCaches();
    ArgReader reader(bytes);
    const qint16 version = reader.readInt16();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    if (version != kSnapshotVersion) {
        qCritical() << "Wrong serialization version:" << version << ", " << kSnapshotVersion
                    << "expected";
        return false;
    }
    const QByteArray payload = reader.readByteArray();
    const QByteArray checksum = reader.readByteArray();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha1) != checksum) {
        qCritical() << "Checksum mismatch";
        return false;
    }
    if (!m_textMessageCache->fromByteArray(payload)) {
        // The sections read before the refused one must not stay.
        clearCaches();
        return false;
    }
    return true;
}

void StorageCacheImpl::loadFromLocalDataItem()
{
    LocalDataItemDao *dao = localDataItemDao();
    const LocalDataItemList items
        = dao->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, -1);
    if (items.isEmpty()) {
        return;
    }
    // Consumed before it is read: the first write of this run would make
    // any of these rows stale.
    dao->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    if (!fromByteArray(items.constLast().data())) {
        qCritical() << "Can't deserialize StorageCacheImpl, app start may slow down";
    }
}

void StorageCacheImpl::onWrappedWritesDiscarded()
{
    clearCaches();
    emit writesDiscarded();
}

} // namespace storage_cache_impl
