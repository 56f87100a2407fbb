#pragma once

#include "StorageCache.h"

#include <QByteArray>
#include <memory>

namespace storage_cache_impl {

class UserCache;
class UserPictureCache;
class RoomCache;
class UserToRoomRelationCache;
class TextMessageCache;
class AttachmentCache;
class AttachmentUploadTaskCache;
class AttachmentDownloadTaskCache;
class LocalDataItemCache;
class ServerPropertyCache;

// The storage cache over a storage it takes over: every data-access object
// but the session snapshots' is a cache in front of the wrapped one, and the
// derived message data survives a restart as one LOCAL_DATA_ITEM row.
class StorageCacheImpl : public StorageCache
{
    Q_OBJECT
public:
    static StorageCache *create(Storage *wrappedStorage, QObject *parent = nullptr);

    // Takes wrappedStorage over as a child and loads the saved snapshot.
    StorageCacheImpl(Storage *wrappedStorage, QObject *parent = nullptr);
    // Saves the snapshot, then closes the wrapped storage.
    ~StorageCacheImpl() override;

    UserDao *userDao() override;
    UserPictureDao *userPictureDao() override;
    RoomDao *roomDao() override;
    UserToRoomRelationDao *userToRoomRelationDao() override;
    TextMessageDao *textMessageDao() override;
    AttachmentDao *attachmentDao() override;
    AttachmentUploadTaskDao *attachmentUploadTaskDao() override;
    AttachmentDownloadTaskDao *attachmentDownloadTaskDao() override;
    LocalDataItemDao *localDataItemDao() override;
    ServerPropertyDao *serverPropertyDao() override;
    UserSessionSnapshotDao *userSessionSnapshotDao() override;
    const QString &databaseFilePathName() const override;

    void clearCaches() override;
    QString toString() const override;
    void saveSnapshot() override;

    // The snapshot bytes: version, payload and the payload's SHA-1.
    QByteArray toByteArray() const;
    // Replaces the saved sections with those of the bytes; on any refusal
    // every cache is left empty.
    bool fromByteArray(const QByteArray &bytes);
    // Consumes the saved snapshot rows and fills the caches from the newest.
    void loadFromLocalDataItem();

private:
    void onWrappedWritesDiscarded();

    std::unique_ptr<Storage> m_wrappedStorage;
    std::unique_ptr<UserCache> m_userCache;
    std::unique_ptr<UserPictureCache> m_userPictureCache;
    std::unique_ptr<RoomCache> m_roomCache;
    std::unique_ptr<UserToRoomRelationCache> m_userToRoomRelationCache;
    std::unique_ptr<TextMessageCache> m_textMessageCache;
    std::unique_ptr<AttachmentCache> m_attachmentCache;
    std::unique_ptr<AttachmentUploadTaskCache> m_attachmentUploadTaskCache;
    std::unique_ptr<AttachmentDownloadTaskCache> m_attachmentDownloadTaskCache;
    std::unique_ptr<LocalDataItemCache> m_localDataItemCache;
    std::unique_ptr<ServerPropertyCache> m_serverPropertyCache;
};

} // namespace storage_cache_impl
