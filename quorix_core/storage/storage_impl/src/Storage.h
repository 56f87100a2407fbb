#pragma once

#include <QObject>
#include <QString>

class UserDao;
class UserPictureDao;
class RoomDao;
class UserToRoomRelationDao;
class TextMessageDao;
class AttachmentDao;
class AttachmentUploadTaskDao;
class AttachmentDownloadTaskDao;
class LocalDataItemDao;
class ServerPropertyDao;
class UserSessionSnapshotDao;

// The whole persistent store: one data-access object per table. The returned
// objects stay owned by the storage and live as long as it does.
class Storage : public QObject
{
    Q_OBJECT
public:
    explicit Storage(QObject *parent = nullptr);
    ~Storage() override;

    virtual UserDao *userDao() = 0;
    virtual UserPictureDao *userPictureDao() = 0;
    virtual RoomDao *roomDao() = 0;
    virtual UserToRoomRelationDao *userToRoomRelationDao() = 0;
    virtual TextMessageDao *textMessageDao() = 0;
    virtual AttachmentDao *attachmentDao() = 0;
    virtual AttachmentUploadTaskDao *attachmentUploadTaskDao() = 0;
    virtual AttachmentDownloadTaskDao *attachmentDownloadTaskDao() = 0;
    virtual LocalDataItemDao *localDataItemDao() = 0;
    virtual ServerPropertyDao *serverPropertyDao() = 0;
    virtual UserSessionSnapshotDao *userSessionSnapshotDao() = 0;
    virtual const QString &databaseFilePathName() const = 0;

signals:
    // Writes that callers already saw succeed were rolled back (a failed
    // commit, or an event dispatch that ended with a StorageException).
    // Anything kept in memory on top of the storage may be stale now.
    void writesDiscarded();
};
