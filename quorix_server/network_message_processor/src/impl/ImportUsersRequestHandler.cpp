#include "impl/ImportUsersRequestHandler.h"

#include <QDateTime>
#include <QDebug>
#include <QSignalBlocker>

#include "DataSyncRequiredEvent.h"
#include "Engine.h"
#include "FlatSet.h"
#include "ImportUsersResponse.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "UdpDatagramProcessorHandler.h"
#include "UserEngine.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "impl/TextLimits.h"
#include "prime/ByteArrayUtil.h"

using client_server_protocol::DataSyncRequiredEvent;
using client_server_protocol::ImportUsersRequest;
using client_server_protocol::ImportUsersResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UserToImport;

namespace network_message_processor_impl {

namespace {

constexpr int kRandomPasswordBytes = 16;

QString passwordOf(const UserToImport &record)
{
    const QString password = record.password().trimmed();
    if (!password.isEmpty()) {
        return password;
    }
    // An empty password would open the account to anyone; a random one keeps
    // it shut until an administrator sets another.
    return QString::fromLatin1(ByteArrayUtil::random(kRandomPasswordBytes).toHex());
}

void addMembership(Engine *engine, qint64 userId, qint64 roomId, bool isModerator)
{
    UserToRoomRelationProperties properties;
    properties.setIsModerator(isModerator);
    engine->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(userId, roomId, properties));
}

void importOne(const UserToImport &record, Engine *engine)
{
    const QString userName = record.userName().trimmed();
    if (userName.isEmpty()) {
        qCritical() << "The userName required";
        return;
    }
    // Nothing an import stores may outgrow what user lists can carry.
    if (record.userName().size() > kMaxImportedUserNameLength) {
        qCritical() << "The userName is too long:" << record.userName().size()
                    << "characters. Ignored.";
        return;
    }
    if (record.userProperties().toByteArray().size() > kMaxUserProfileBytes) {
        qCritical() << "The profile of" << userName << "is too large. Ignored.";
        return;
    }
    const QString password = passwordOf(record);
    UserEngine *users = engine->userEngine();
    if (!users->selectAllUsers().findUserByUserName(userName).isNull()) {
        qCritical() << "The user" << userName << "already exists. Ignored.";
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 userId = users->nextUserId();
    users->createUser(User(userId, record.userName(), User::passwordHash(password),
                           record.userStatus(), record.isAdmin(), record.userProperties(), now,
                           now));

    FlatSet<qint64> regularRoomIds(record.roomIds());
    const FlatSet<qint64> moderatedRoomIds(record.moderatedRoomIds());
    for (const qint64 roomId : moderatedRoomIds) {
        regularRoomIds.remove(roomId);
    }
    RoomEngine *rooms = engine->roomEngine();
    for (const qint64 roomId : moderatedRoomIds) {
        const Room room = rooms->findRoomByRoomId(roomId);
        if (room.isNull()) {
            qCritical() << "No such Room:" << roomId;
        } else if (room.roomType() != RoomType::Public) {
            qCritical() << "Public room expected";
        } else {
            addMembership(engine, userId, roomId, true);
        }
    }
    for (const qint64 roomId : regularRoomIds) {
        if (rooms->findRoomByRoomId(roomId).isNull()) {
            qCritical() << "No such Room:" << roomId;
        } else {
            addMembership(engine, userId, roomId, false);
        }
    }
}

} // namespace

ImportUsersRequestHandler::ImportUsersRequestHandler(const ImportUsersRequest &request)
    : m_request(request)
{ }

ImportUsersRequestHandler::~ImportUsersRequestHandler() = default;

Response *ImportUsersRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    Engine *engine = quorixServer->engine();
    const QList<qint64> earlierUserIds = engine->userEngine()->selectAllUsers().userIds();

    doImport(m_request.usersToImport(), engine);
    // The import ran without announcements: the audio relay reads the new
    // memberships once, now.
    quorixServer->udpDatagramProcessorHandler()->reloadUserToRoomRelations();

    const TcpConnectionFinder finder(quorixServer->tcpConnectionPool(),
                                     quorixServer->userSessionPool(), engine);
    finder.connectionsByUserIds(earlierUserIds).sendToClient(DataSyncRequiredEvent());
    return new ImportUsersResponse(m_request.requestId(), ResponseError());
}

void ImportUsersRequestHandler::doImport(const QList<UserToImport> &usersToImport, Engine *engine)
{
    // Left as the caller had it, even if it had already blocked them.
    const QSignalBlocker blocker(engine);
    for (const UserToImport &record : usersToImport) {
        importOne(record, engine);
    }
}

} // namespace network_message_processor_impl
