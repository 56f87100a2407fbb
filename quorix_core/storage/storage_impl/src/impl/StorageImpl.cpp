#include "impl/StorageImpl.h"

#include "StorageException.h"
#include "UserDao.h"
#include "UserPictureDao.h"
#include "impl/AttachmentDaoImpl.h"
#include "impl/AttachmentDownloadTaskDaoImpl.h"
#include "impl/AttachmentUploadTaskDaoImpl.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/LocalDataItemDaoImpl.h"
#include "impl/RoomDaoImpl.h"
#include "impl/ServerPropertyDaoImpl.h"
#include "impl/SqlErrorText.h"
#include "impl/TextMessageDaoImpl.h"
#include "impl/TransactionAutomator.h"
#include "impl/UserDaoImpl.h"
#include "impl/UserPictureDaoImpl.h"
#include "impl/UserSessionSnapshotDaoImpl.h"
#include "impl/UserToRoomRelationDaoImpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const char *const constructorName = "StorageImpl::StorageImpl";

QString constructorWhere(const storage_impl::SourceLocation &location
                         = storage_impl::SourceLocation::current())
{
    return storage_impl::whereText(constructorName, location);
}

} // namespace

StorageImpl::StorageImpl(const QString &databaseFilePathName, QObject *parent)
    : Storage(parent)
    , m_database(std::make_unique<QSqlDatabase>())
{
    QCoreApplication *application = QCoreApplication::instance();
    m_isQApplication = application && application->inherits("QApplication");

    if (databaseFilePathName.isEmpty())
        throw StorageException(constructorWhere(),
                               QStringLiteral("The databaseFilePathName is empty."));
    m_databaseFilePathName = databaseFilePathName;

    const QString folder = QFileInfo(databaseFilePathName).absolutePath();
    if (!QDir().mkpath(folder))
        throw StorageException(constructorWhere(),
                               QStringLiteral("Cannot create folder: ") + folder);

    *m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_databaseFilePathName);
    try {
        m_database->setDatabaseName(m_databaseFilePathName);
        if (!m_database->open())
            throw StorageException(constructorWhere(),
                                   QStringLiteral("Cannot open database: ")
                                       + m_databaseFilePathName);
        execPragma(QStringLiteral("PRAGMA foreign_keys = ON"));
        if (m_isQApplication)
            execPragma(QStringLiteral("PRAGMA journal_mode = WAL"));

        m_entityIdCounterDao
            = std::make_unique<storage_impl::EntityIdCounterDaoImpl>(m_database.get());
        m_daoImplNeeds = std::make_unique<storage_impl::DaoImplNeeds>(m_database.get(),
                                                                      m_entityIdCounterDao.get());
        connect(m_daoImplNeeds->transactionAutomator(),
                &storage_impl::TransactionAutomator::writesDiscarded, this,
                &Storage::writesDiscarded);
        m_userDao = std::make_unique<storage_impl::UserDaoImpl>(m_daoImplNeeds.get());
        m_userPictureDao = std::make_unique<storage_impl::UserPictureDaoImpl>(m_daoImplNeeds.get());
        m_roomDao = std::make_unique<storage_impl::RoomDaoImpl>(m_daoImplNeeds.get());
        m_userToRoomRelationDao
            = std::make_unique<storage_impl::UserToRoomRelationDaoImpl>(m_daoImplNeeds.get());
        m_textMessageDao = std::make_unique<storage_impl::TextMessageDaoImpl>(m_daoImplNeeds.get());
        m_attachmentDao = std::make_unique<storage_impl::AttachmentDaoImpl>(m_daoImplNeeds.get());
        m_attachmentUploadTaskDao
            = std::make_unique<storage_impl::AttachmentUploadTaskDaoImpl>(m_daoImplNeeds.get());
        m_attachmentDownloadTaskDao
            = std::make_unique<storage_impl::AttachmentDownloadTaskDaoImpl>(m_daoImplNeeds.get());
        m_localDataItemDao
            = std::make_unique<storage_impl::LocalDataItemDaoImpl>(m_daoImplNeeds.get());
        m_serverPropertyDao
            = std::make_unique<storage_impl::ServerPropertyDaoImpl>(m_daoImplNeeds.get());
        m_userSessionSnapshotDao
            = std::make_unique<storage_impl::UserSessionSnapshotDaoImpl>(m_daoImplNeeds.get());
    } catch (...) {
        // No destructor runs for a half-built object; the connection name
        // must be free again for the next attempt.
        release();
        throw;
    }
}

StorageImpl::~StorageImpl()
{
    release();
}

void StorageImpl::execPragma(const QString &statement)
{
    QSqlQuery query(*m_database);
    query.exec(statement);
    const QSqlError error = query.lastError();
    if (error.isValid()) {
        storage_impl::logSqlError(error);
        throw StorageException(constructorWhere(), storage_impl::sqlErrorText(error));
    }
}

void StorageImpl::release()
{
    // Commits what the pass has written, with the counters it has moved,
    // then releases the cached queries.
    m_daoImplNeeds.reset();
    m_entityIdCounterDao.reset();
    m_userDao.reset();
    m_userPictureDao.reset();
    m_roomDao.reset();
    m_userToRoomRelationDao.reset();
    m_textMessageDao.reset();
    m_attachmentDao.reset();
    m_attachmentUploadTaskDao.reset();
    m_attachmentDownloadTaskDao.reset();
    m_localDataItemDao.reset();
    m_serverPropertyDao.reset();
    m_userSessionSnapshotDao.reset();
    if (m_isQApplication && m_database && m_database->isOpen()) {
        QSqlQuery query(*m_database);
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(3)"));
    }
    if (m_database) {
        m_database.reset();
        if (!m_databaseFilePathName.isEmpty())
            QSqlDatabase::removeDatabase(m_databaseFilePathName);
    }
}

UserDao *StorageImpl::userDao()
{
    return m_userDao.get();
}

UserPictureDao *StorageImpl::userPictureDao()
{
    return m_userPictureDao.get();
}

RoomDao *StorageImpl::roomDao()
{
    return m_roomDao.get();
}

UserToRoomRelationDao *StorageImpl::userToRoomRelationDao()
{
    return m_userToRoomRelationDao.get();
}

TextMessageDao *StorageImpl::textMessageDao()
{
    return m_textMessageDao.get();
}

AttachmentDao *StorageImpl::attachmentDao()
{
    return m_attachmentDao.get();
}

AttachmentUploadTaskDao *StorageImpl::attachmentUploadTaskDao()
{
    return m_attachmentUploadTaskDao.get();
}

AttachmentDownloadTaskDao *StorageImpl::attachmentDownloadTaskDao()
{
    return m_attachmentDownloadTaskDao.get();
}

LocalDataItemDao *StorageImpl::localDataItemDao()
{
    return m_localDataItemDao.get();
}

ServerPropertyDao *StorageImpl::serverPropertyDao()
{
    return m_serverPropertyDao.get();
}

UserSessionSnapshotDao *StorageImpl::userSessionSnapshotDao()
{
    return m_userSessionSnapshotDao.get();
}

void StorageImpl::commitPendingWrites()
{
    if (!m_daoImplNeeds)
        return;
    storage_impl::TransactionAutomator *automator = m_daoImplNeeds->transactionAutomator();
    if (automator->isTransactionOpen())
        automator->commitTransaction();
}

const QString &StorageImpl::databaseFilePathName() const
{
    return m_databaseFilePathName;
}
