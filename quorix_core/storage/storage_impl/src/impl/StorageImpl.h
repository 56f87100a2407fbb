#pragma once

#include "Storage.h"

#include <memory>

class QSqlDatabase;

namespace storage_impl {
class DaoImplNeeds;
class EntityIdCounterDaoImpl;
class UserDaoImpl;
class UserPictureDaoImpl;
} // namespace storage_impl

// The storage over one SQLite database file, through Qt's "QSQLITE" driver.
class StorageImpl : public Storage
{
    Q_OBJECT
public:
    explicit StorageImpl(const QString &databaseFilePathName, QObject *parent = nullptr);
    ~StorageImpl() override;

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

    // Commits the writes made so far now instead of at the end of the pass;
    // a COMMIT that finds the database locked is tried again later as
    // usual. Throws StorageException when the COMMIT fails.
    void commitPendingWrites();

private:
    void execPragma(const QString &statement);
    void release();

    QString m_databaseFilePathName;
    std::unique_ptr<QSqlDatabase> m_database;
    bool m_isQApplication = false;
    std::unique_ptr<storage_impl::EntityIdCounterDaoImpl> m_entityIdCounterDao;
    std::unique_ptr<storage_impl::DaoImplNeeds> m_daoImplNeeds;
    std::unique_ptr<storage_impl::UserDaoImpl> m_userDao;
    std::unique_ptr<storage_impl::UserPictureDaoImpl> m_userPictureDao;
    std::unique_ptr<RoomDao> m_roomDao;
    std::unique_ptr<UserToRoomRelationDao> m_userToRoomRelationDao;
    std::unique_ptr<TextMessageDao> m_textMessageDao;
    std::unique_ptr<AttachmentDao> m_attachmentDao;
    std::unique_ptr<AttachmentUploadTaskDao> m_attachmentUploadTaskDao;
    std::unique_ptr<AttachmentDownloadTaskDao> m_attachmentDownloadTaskDao;
    std::unique_ptr<LocalDataItemDao> m_localDataItemDao;
    std::unique_ptr<ServerPropertyDao> m_serverPropertyDao;
    std::unique_ptr<UserSessionSnapshotDao> m_userSessionSnapshotDao;
};
