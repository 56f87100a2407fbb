/*
 * Stores which user belongs to which room in USER_TO_ROOM_RELATION, at most one row per pair. Each
 * write takes a new version number before it runs its statement, and so does a discarded
 * transaction, so a reader that remembers version() can tell that its copy may be out of date.
 * Reads leave the version alone and build their results through fromRow, except
 * userIdsByMutualRooms, which takes bare ids. The constructor creates the table and its indexes,
 * which the other methods rely on.
 */
#include "impl/UserToRoomRelationDaoImpl.h"

#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "impl/DaoImplNeeds.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"
#include "impl/TransactionAutomator.h"
#include "serialization/ByteArrayReader.h"

#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace storage_impl {

namespace {

// Shared by every table object of the process: a new one never starts at a
// value an earlier one at the same address has handed out.
std::atomic<quint64> s_lastVersion {0};

} // namespace

UserToRoomRelationDaoImpl::UserToRoomRelationDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    changeVersion();
    // A rollback may take back memberships that readers have already seen.
    m_writesDiscardedConnection
        = QObject::connect(m_daoImplNeeds->transactionAutomator(),
                           &TransactionAutomator::writesDiscarded, [this] { changeVersion(); });
    // fromRow relies on this column order: 0 user, 1 room, 2 properties. The composite primary key
    // allows a pair once, so a second insert of the same pair fails.
    m_daoImplNeeds->execSqlQuery(
        QStringLiteral("CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION "
                       "(USER_ID INTEGER NOT NULL, ROOM_ID "
                       "INTEGER NOT NULL, PROPERTIES BLOB, PRIMARY KEY (USER_ID, "
                       "ROOM_ID), FOREIGN KEY (USER_ID) "
                       "REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
                       "REFERENCES ROOM (ROOM_ID))"));
    // The primary key's index starts with USER_ID and is little help for a search by ROOM_ID
    // alone, which the room queries need.
    m_daoImplNeeds->createIndexesIfNotExists(
        QStringLiteral("USER_TO_ROOM_RELATION"),
        QList<QString> {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

UserToRoomRelationDaoImpl::~UserToRoomRelationDaoImpl()
{
    // The connected lambda captures this, and the connection has no receiver object whose end
    // would cut it. Without this line a rollback after the destructor would call changeVersion on
    // a dead object.
    QObject::disconnect(m_writesDiscardedConnection);
}

// Gives this object a number no other has had. With two objects at 1 and 2, a write through the
// first moves it to 3, so versions are good for an equality test, not for counting writes.
void UserToRoomRelationDaoImpl::changeVersion()
{
    m_version = ++s_lastVersion;
}

void UserToRoomRelationDaoImpl::insertUserToRoomRelation(const UserToRoomRelation &relation)
{
    // Taken before the statement, so the version has changed even if the write fails; at worst a
    // reader reloads for nothing.
    changeVersion();
    execWrite(
        m_daoImplNeeds->preparedQuery(
            "INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)"),
        {relation.userId(), relation.roomId(), relation.properties().toByteArray()},
        "storage_impl::UserToRoomRelationDaoImpl::insertUserToRoomRelation");
}

void UserToRoomRelationDaoImpl::updateUserToRoomRelation(const UserToRoomRelation &relation)
{
    changeVersion();
    // Values are bound in the order of the placeholders, so the properties come first here, unlike
    // in the insert. The pair only selects the row and is not changed.
    execWrite(
        m_daoImplNeeds->preparedQuery(
            "UPDATE USER_TO_ROOM_RELATION SET PROPERTIES = ? WHERE USER_ID = ? AND ROOM_ID = ?"),
        {relation.properties().toByteArray(), relation.userId(), relation.roomId()},
        "storage_impl::UserToRoomRelationDaoImpl::updateUserToRoomRelation");
}

void UserToRoomRelationDaoImpl::deleteAllUserToRoomRelationsByUserId(qint64 userId)
{
    changeVersion();
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ?");
    bindValues(query, {userId});
    // A user without rooms is no error: a DELETE that matches nothing succeeds.
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::UserToRoomRelationDaoImpl::"
                       "deleteAllUserToRoomRelationsByUserId");
}

void UserToRoomRelationDaoImpl::deleteAllUserToRoomRelationsByRoomId(qint64 roomId)
{
    changeVersion();
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("DELETE FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ?");
    bindValues(query, {roomId});
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::UserToRoomRelationDaoImpl::"
                       "deleteAllUserToRoomRelationsByRoomId");
}

void UserToRoomRelationDaoImpl::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                          qint64 roomId)
{
    changeVersion();
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?");
    bindValues(query, {userId, roomId});
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::UserToRoomRelationDaoImpl::"
                       "deleteUserToRoomRelationByUserIdAndRoomId");
}

UserToRoomRelationList UserToRoomRelationDaoImpl::selectUserToRoomRelationsByUserId(qint64 userId)
{
    return selectByOneId("SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? "
                         "ORDER BY ROOM_ID ASC",
                         userId,
                         "storage_impl::UserToRoomRelationDaoImpl::"
                         "selectUserToRoomRelationsByUserId");
}

UserToRoomRelationList UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    return selectByOneId("SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ? "
                         "ORDER BY USER_ID ASC",
                         roomId,
                         "storage_impl::UserToRoomRelationDaoImpl::"
                         "selectUserToRoomRelationsByRoomId");
}

UserToRoomRelationList
UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomIds(const QList<qint64> &roomIds)
{
    static const char *const where = "storage_impl::UserToRoomRelationDaoImpl::"
                                     "selectUserToRoomRelationsByRoomIds";
    // Only numbers formatted here reach the statement text.
    const QString statement
        = QStringLiteral("SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID IN (")
        + joinNumbers(roomIds, 10) + QStringLiteral(") ORDER BY USER_ID ASC, ROOM_ID ASC");
    // The text changes with the ids, so it runs on a query of its own rather than a prepared one.
    // Forward-only has to be set before exec, and spares Qt from caching rows that are read once.
    QSqlQuery query(*m_daoImplNeeds->m_database);
    query.setForwardOnly(true);
    query.exec(statement);
    throwIfQueryFailed(query, where);
    UserToRoomRelationList relations;
    while (query.next())
        relations.append(fromRow(query));
    finishRead(query, where);
    return relations;
}

UserToRoomRelationMap UserToRoomRelationDaoImpl::selectAllUserToRoomRelations()
{
    UserToRoomRelationMap relations;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM USER_TO_ROOM_RELATION"), {},
             "storage_impl::UserToRoomRelationDaoImpl::selectAllUserToRoomRelations",
             [&](const QSqlQuery &row) {
                 const UserToRoomRelation relation = fromRow(row);
                 // The key is the table's primary key, so no row replaces another, and the order
                 // of the rows does not matter.
                 relations.insert(qMakePair(relation.userId(), relation.roomId()), relation);
                 return true;
             });
    return relations;
}

UserToRoomRelation UserToRoomRelationDaoImpl::findUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                                      qint64 roomId)
{
    static const char *const where = "storage_impl::UserToRoomRelationDaoImpl::"
                                     "findUserToRoomRelationByUserIdAndRoomId";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?");
    bindValues(query, {userId, roomId});
    query->exec();
    throwIfQueryFailed(*query, where);
    // Stays default-constructed when the pair has no row; the primary key rules out a second one.
    UserToRoomRelation relation;
    if (query->next())
        relation = fromRow(*query);
    finishRead(*query, where);
    return relation;
}

FlatSet<qint64> UserToRoomRelationDaoImpl::userIdsByMutualRooms(qint64 userId)
{
    QList<qint64> userIds;
    // t2 gives the rooms of the user, t1 everyone in them. If user 1 is in rooms 10 and 11, user 2
    // in 10 and user 3 in 12, the join for user 1 yields 1, 1 and 2, and DISTINCT leaves 1 and 2.
    // The user is in the result through its own rows.
    execRead(m_daoImplNeeds->preparedQuery(
                 "SELECT DISTINCT t1.USER_ID AS uid FROM USER_TO_ROOM_RELATION AS t1 INNER JOIN "
                 "USER_TO_ROOM_RELATION AS t2 ON t1.ROOM_ID = t2.ROOM_ID WHERE t2.USER_ID = ? "
                 "ORDER BY uid ASC"),
             {userId}, "storage_impl::UserToRoomRelationDaoImpl::userIdsByMutualRooms",
             [&](const QSqlQuery &row) {
                 userIds.append(row.value(0).toLongLong());
                 return true;
             });
    // A user without rooms still sees itself.
    if (userIds.isEmpty())
        userIds.append(userId);
    return FlatSet<qint64>(userIds);
}

// Shared by the selects by user and by room. The statement must have exactly one placeholder,
// which takes id; where names the calling method for the query checks.
UserToRoomRelationList UserToRoomRelationDaoImpl::selectByOneId(const char *sql, qint64 id,
                                                                const char *where)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(sql);
    bindValues(query, {id});
    query->exec();
    throwIfQueryFailed(*query, where);
    UserToRoomRelationList relations;
    while (query->next())
        relations.append(fromRow(*query));
    finishRead(*query, where);
    return relations;
}

// Reads by position, so it fits only SELECT * on this table. PROPERTIES may be NULL, in which case
// fromByteArray gets an empty array.
UserToRoomRelation UserToRoomRelationDaoImpl::fromRow(const QSqlQuery &query)
{
    return UserToRoomRelation(
        query.value(0).toLongLong(), query.value(1).toLongLong(),
        UserToRoomRelationProperties::fromByteArray(query.value(2).toByteArray()));
}

} // namespace storage_impl
