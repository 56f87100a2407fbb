/*
 * Gives cache tests a real StorageImpl on a database file in a temporary directory, with builders
 * for entities whose values follow from their ids. The static builders only make values in memory,
 * while the add helpers hand such values to the storage's DAOs, so rows reach the table without
 * passing through a cache under test. SetUp has to run before storage() or an add helper is used,
 * because m_storage is null until then. GoogleTest picks up the PrintTo overloads when it prints
 * these types in a failed assertion.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentDao.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageTestSupport.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageImpl.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure output for texts and for the entities the caches return.
inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}
inline void PrintTo(const User &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}
inline void PrintTo(const Room &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}
inline void PrintTo(const UserToRoomRelation &value, std::ostream *os)
{
    *os << "UserToRoomRelation(" << value.userId() << ", " << value.roomId()
        << (value.isNull() ? ", null)" : ")");
}
inline void PrintTo(const Attachment &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

// A StorageImpl over a fresh database file, with shortcuts for the rows the
// caches under test read, written straight to the SQLite DAOs.
class DaoCacheFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("quorix_server_database_v9.db");
        m_storage = std::make_unique<StorageImpl>(m_path);
    }

    void TearDown() override { m_storage.reset(); }

    StorageImpl &storage() { return *m_storage; }

    // Every statement SQLite starts on the storage's connection while the
    // returned trace lives.
    std::unique_ptr<storage_test::SqlTrace> trace()
    {
        return std::make_unique<storage_test::SqlTrace>(m_path);
    }

    static User user(qint64 userId, const QString &userName = QString(),
                     qint64 lastModifiedUtcMillis = 200)
    {
        // A null name and an empty one are treated alike: user 7 becomes "user7", so this helper
        // cannot build a user with an empty name.
        const QString name = userName.isEmpty() ? QStringLiteral("user%1").arg(userId) : userName;
        return User(userId, name, QStringLiteral("hash"), UserStatus::Active, false,
                    UserProperties(), 100, lastModifiedUtcMillis);
    }

    static Room room(qint64 roomId, const QString &name = QString(), qint64 createdUtcMillis = 0,
                     qint64 lastModifiedUtcMillis = 0)
    {
        // Zero stands for "derive it from the id". Room 10 gets 110 and 210, so rooms differ in
        // their timestamps unless a test sets them.
        return Room(roomId, RoomType::Public, name, RoomProperties(),
                    createdUtcMillis ? createdUtcMillis : 100 + roomId,
                    lastModifiedUtcMillis ? lastModifiedUtcMillis : 200 + roomId);
    }

    static TextMessage message(qint64 id, qint64 userId, qint64 roomId)
    {
        // Message 3 reads "text 3" and ends with the timestamps 1003 and 2003.
        return TextMessage(id, userId, roomId, 0, TextMessageType::Regular,
                           TextMarkupType::TextPlain, QStringLiteral("text %1").arg(id),
                           TextMessageProperties(), 1000 + id, 2000 + id);
    }

    static Attachment attachment(qint64 id, qint64 textMessageId, qint64 roomId,
                                 qint64 lastModifiedUtcMillis = 0,
                                 const QString &fileName = QString())
    {
        // Attachment 3 becomes "file3.txt" with 30 after the name and the timestamps 503 and 603.
        // Passing 77 as lastModifiedUtcMillis replaces only the 603, which gives an updated copy
        // of the same row.
        return Attachment(id, textMessageId, roomId, AttachmentState::Initial,
                          fileName.isEmpty() ? QStringLiteral("file%1.txt").arg(id) : fileName,
                          10 * id, QByteArray::fromHex("00ff"), AttachmentProperties(), 500 + id,
                          lastModifiedUtcMillis ? lastModifiedUtcMillis : 600 + id);
    }

    static UserToRoomRelation membership(qint64 userId, qint64 roomId)
    {
        return UserToRoomRelation(userId, roomId, UserToRoomRelationProperties());
    }

    void addUser(qint64 userId) { m_storage->userDao()->insertUser(user(userId)); }
    void addRoom(qint64 roomId) { m_storage->roomDao()->insertRoom(room(roomId)); }
    void addMessage(qint64 id, qint64 userId, qint64 roomId)
    {
        m_storage->textMessageDao()->insertTextMessage(message(id, userId, roomId));
    }
    void addMembership(qint64 userId, qint64 roomId)
    {
        m_storage->userToRoomRelationDao()->insertUserToRoomRelation(membership(userId, roomId));
    }

    // Declared before m_storage and therefore destroyed after it, so the directory is removed only
    // once the storage is gone, even if TearDown did not reset it.
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<StorageImpl> m_storage;
};
