/*
 * Adds to the storage fixture what tests of linked tables need: reopening the file, quick inserts
 * of users, rooms and messages, and raw SQL on the storage's own connection. Because exec() and
 * rows() share that connection, they see writes the storage has not committed yet.
 */
#pragma once

#include "Room.h"
#include "RoomDao.h"
#include "StorageFixture.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "impl/StorageImpl.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

// The shared storage fixture with shortcuts for the rows that the tables
// under test refer to.
class StorageTablesFixture : public StorageFixture
{
protected:
    // Closes the storage (committing the pass) and opens the file again.
    void reopen()
    {
        // The old storage has to go first. Assigning the new one directly would construct it while
        // the old one still holds the connection of the same path.
        m_storage.reset();
        m_storage = std::make_unique<StorageImpl>(m_path);
    }

    // The reference dies with the storage object, so do not keep it, or an access object taken
    // from it, across reopen().
    Storage &storage() { return *m_storage; }

    void addUser(qint64 userId)
    {
        // The name follows from the id, user 2 being "user2", which keeps names unique as the
        // table demands.
        m_storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                              QStringLiteral("hash"), UserStatus::Active, false,
                                              UserProperties(), 1, 1));
    }

    void addRoom(qint64 roomId, const QString &name = QString())
    {
        // The times follow from the id: room 10 is created at 110 and modified at 210.
        m_storage->roomDao()->insertRoom(
            Room(roomId, RoomType::Public, name, RoomProperties(), 100 + roomId, 200 + roomId));
    }

    // A time of 0 means the default, so message 5 gets 1005 and 2005, and a real 0 cannot be asked
    // for. The object is just built here; its user and room must exist once it is inserted.
    static TextMessage message(qint64 id, qint64 userId, qint64 roomId, qint64 parentId = 0,
                               qint64 createdUtcMillis = 0, qint64 lastModifiedUtcMillis = 0,
                               TextMessageType type = TextMessageType::Regular,
                               const TextMessageProperties &properties = TextMessageProperties())
    {
        return TextMessage(id, userId, roomId, parentId, type, TextMarkupType::TextPlain,
                           QStringLiteral("text %1").arg(id), properties,
                           createdUtcMillis ? createdUtcMillis : 1000 + id,
                           lastModifiedUtcMillis ? lastModifiedUtcMillis : 2000 + id);
    }

    void addMessage(const TextMessage &textMessage)
    {
        m_storage->textMessageDao()->insertTextMessage(textMessage);
    }

    // Statements outside the storage, on the storage's own connection.
    bool exec(const QString &sql, QString *errorText = nullptr)
    {
        return storage_test::execOnConnection(m_path, sql, errorText);
    }

    // Every row of a SELECT, its columns joined by "|".
    QStringList rows(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_path, false));
        query.exec(sql);
        // Needed because a failed query also gives an empty list, which a test expecting no rows
        // would otherwise accept.
        EXPECT_FALSE(query.lastError().isValid()) << query.lastError().text().toStdString();
        QStringList result;
        while (query.next()) {
            QStringList columns;
            // NULL and empty text both turn into an empty string here; use typeof() in the query
            // where the difference matters.
            for (int i = 0; i < query.record().count(); ++i)
                columns.append(query.value(i).toString());
            result.append(columns.join(QLatin1Char('|')));
        }
        return result;
    }
};
