/*
 * Tells clients about changes in the engine's data. onEngineEvent picks a handler by event type,
 * and news then goes out in two ways: user, room and membership changes schedule a request to sync
 * data, while messages, attachments and pictures are sent at once as protocol events over the
 * matching connections. User changes can also end sessions, and new messages also queue push
 * notifications. The class keeps no record of clients or rooms itself; receivers are looked up for
 * each event, or taken from the event where the lookup would come too late.
 */
#include "EngineEventHandler.h"

#include <QDebug>
#include <QTimer>

#include "AdministratorUserIds.h"
#include "Attachment.h"
#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentCreatedEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentDeletedEvent.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "AttachmentUpdatedEvent.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "DataSyncRequiredEventSender.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "FlatSet.h"
#include "PushNotificationOptions.h"
#include "PushNotificationSender.h"
#include "QuorixServer.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomEngine.h"
#include "RoomList.h"
#include "RoomUpdatedEngineEvent.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyChangedEngineEventHandler.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "TextMessage.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessageDeletedEvent.h"
#include "TextMessageEngine.h"
#include "TextMessageUpdatedEvent.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "User.h"
#include "UserCreatedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "UserEngine.h"
#include "UserList.h"
#include "UserPicture.h"
#include "UserPictureChangedEngineEvent.h"
#include "UserPictureChangedEvent.h"
#include "UserPictureDeletedEngineEvent.h"
#include "UserPictureEngine.h"
#include "UserPictureProperties.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationProperties.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"
#include "UserUpdatedEngineEvent.h"

using namespace client_server_protocol;

// The server must already have its engine, since the constructor connects to it. Both helpers are
// built before that connection, so the first event finds them ready.
EngineEventHandler::EngineEventHandler(QuorixServer *server)
    : QObject(server)
    , m_server(server)
    , m_dataSyncRequiredEventSender(new DataSyncRequiredEventSender(server, this))
    , m_serverPropertyChangedEngineEventHandler(
          new ServerPropertyChangedEngineEventHandler(server, this))
{
    connect(server->engine(), &Engine::engineEvent, this, &EngineEventHandler::onEngineEvent);
}

void EngineEventHandler::onEngineEvent(const EngineEvent &event)
{
    // The type value alone decides the cast, with nothing checked at run time. A new case must
    // name exactly the class that is emitted with that type, or the handler reads a foreign
    // object.
    switch (event.type().value()) {
    case EngineEventType::UserCreated:
        handle(static_cast<const UserCreatedEngineEvent &>(event));
        break;
    case EngineEventType::UserUpdated:
        handle(static_cast<const UserUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::UserDeleted:
        handle(static_cast<const UserDeletedEngineEvent &>(event));
        break;
    // Both types arrive as the same event class, and only the user id is used.
    case EngineEventType::UserPictureCreated:
    case EngineEventType::UserPictureChanged:
        handleUserPictureChanged(
            static_cast<const UserPictureChangedEngineEvent &>(event).m_userId);
        break;
    case EngineEventType::UserPictureDeleted:
        // Deletion takes the same path as a change; the handler notices by itself that no picture
        // is stored any more.
        handleUserPictureChanged(
            static_cast<const UserPictureDeletedEngineEvent &>(event).m_userId);
        break;
    case EngineEventType::RoomCreated:
        handle(static_cast<const RoomCreatedEngineEvent &>(event));
        break;
    case EngineEventType::RoomUpdated:
        handle(static_cast<const RoomUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::RoomDeleted:
        handle(static_cast<const RoomDeletedEngineEvent &>(event));
        break;
    case EngineEventType::ChatHistoryCleared:
        handle(static_cast<const ChatHistoryClearedEngineEvent &>(event));
        break;
    case EngineEventType::UserToRoomRelationCreated:
        handle(static_cast<const UserToRoomRelationCreatedEngineEvent &>(event));
        break;
    case EngineEventType::UserToRoomRelationUpdated:
        handle(static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::UserToRoomRelationDeleted:
        handle(static_cast<const UserToRoomRelationDeletedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessagesCreated:
        handle(static_cast<const TextMessagesCreatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessagesUpdated:
        handle(static_cast<const TextMessagesUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessageDeleted:
        handle(static_cast<const TextMessageDeletedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentCreated:
        handle(static_cast<const AttachmentCreatedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentUpdated:
        handle(static_cast<const AttachmentUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentDeleted:
        handle(static_cast<const AttachmentDeletedEngineEvent &>(event));
        break;
    case EngineEventType::ServerPropertyChanged:
        m_serverPropertyChangedEngineEventHandler->handle(
            static_cast<const ServerPropertyChangedEngineEvent &>(event));
        break;
    default:
        // Transfer tasks, local data items and read marks change nothing
        // that another client shows.
        break;
    }
}

void EngineEventHandler::handle(const UserCreatedEngineEvent &event)
{
    // Goes to all users and not just to those sharing a room, because the new account may not be
    // in any room yet.
    scheduleDataSyncForAllUsers();
    const RoomList rooms
        = m_server->engine()->roomEngine()->selectAllRooms().roomsToAutoAddNewUsersTo();
    for (const Room &room : rooms) {
        // A refused membership is logged by the engine and leaves the other
        // rooms to go on.
        m_server->engine()->userToRoomRelationEngine()->createUserToRoomRelation(
            UserToRoomRelation(event.m_userId, room.roomId(), UserToRoomRelationProperties()));
    }
}

void EngineEventHandler::handle(const UserUpdatedEngineEvent &event)
{
    const User &user = event.m_user;
    const User &oldUser = event.m_oldUser;
    // Sessions end when the login data changed or the user is not active. A new job title alone
    // leaves them running, while a suspension, such as the one by the directory synchronizer, ends
    // them. The status is not compared with the old one, so any update of an inactive user ends
    // sessions that are still there.
    if (user.userName() != oldUser.userName() || user.passwordHash() != oldUser.passwordHash()
        || user.status() != UserStatus::Active) {
        // The sessions stay in place until the delay has passed, unlike on deletion of a user,
        // where it is 0.
        endUserSessions(user.userId(), kSessionEndDelayMillis);
    }
    // Done for any update, as names and profile data are shown to other users too.
    scheduleDataSyncForAllUsers();
}

void EngineEventHandler::handle(const UserDeletedEngineEvent &event)
{
    // No session may outlive its user: whatever it would still do acts for
    // an account that is gone.
    endUserSessions(event.m_userId, 0);
    scheduleDataSyncForAllUsers();
}

void EngineEventHandler::handle(const RoomCreatedEngineEvent &event)
{
    scheduleDataSyncForRoom(event.m_roomId);
}

void EngineEventHandler::handle(const RoomUpdatedEngineEvent &event)
{
    scheduleDataSyncForRoom(event.m_roomId);
}

void EngineEventHandler::handle(const RoomDeletedEngineEvent &event)
{
    // The receivers come with the event, because the members of a room that is gone can no longer
    // be looked up through it.
    m_dataSyncRequiredEventSender->schedule(event.m_usersToNotify);
}

void EngineEventHandler::handle(const ChatHistoryClearedEngineEvent &event)
{
    // One sync request stands for the whole cleared history instead of one deletion event for each
    // message.
    m_dataSyncRequiredEventSender->schedule(event.m_usersToNotify);
}

void EngineEventHandler::handle(const UserToRoomRelationCreatedEngineEvent &event)
{
    // Reaches everyone who shares some room with this user, not only the members of the room that
    // the relation belongs to.
    scheduleDataSyncForMutualRooms(event.m_userId);
}

void EngineEventHandler::handle(const UserToRoomRelationUpdatedEngineEvent &event)
{
    scheduleDataSyncForMutualRooms(event.m_userId);
}

void EngineEventHandler::handle(const UserToRoomRelationDeletedEngineEvent &event)
{
    // Once the relation is removed, the user and the former room mates may have no room in common.
    // A lookup by mutual rooms would then miss them, so the list in the event is used.
    m_dataSyncRequiredEventSender->schedule(event.m_usersToNotify);
}

void EngineEventHandler::handle(const TextMessagesCreatedEngineEvent &event)
{
    // The room is read from each message, so one batch may span several rooms.
    for (const TextMessage &textMessage : event.m_textMessages) {
        // Each connection gets its own copy, whatever its handshake state.
        connectionFinder().sendToEachInRoom(textMessage.roomId(),
                                            TextMessageCreatedEvent(textMessage));
        // Only new messages lead to push notifications; the update handler below sends to
        // connections alone.
        enqueuePushNotifications(textMessage);
    }
}

void EngineEventHandler::handle(const TextMessagesUpdatedEngineEvent &event)
{
    for (const TextMessage &textMessage : event.m_textMessages) {
        connectionFinder().sendToEachInRoom(textMessage.roomId(),
                                            TextMessageUpdatedEvent(textMessage));
    }
}

void EngineEventHandler::handle(const TextMessageDeletedEngineEvent &event)
{
    // The event carries the message itself, which supplies the room that a mere id could no longer
    // lead to after the deletion.
    connectionFinder().sendToRoom(event.m_textMessage.roomId(),
                                  TextMessageDeletedEvent(event.m_textMessage.textMessageId()));
}

void EngineEventHandler::handle(const AttachmentCreatedEngineEvent &event)
{
    connectionFinder().sendToEachInRoom(event.m_attachment.roomId(),
                                        AttachmentCreatedEvent(event.m_attachment));
}

void EngineEventHandler::handle(const AttachmentUpdatedEngineEvent &event)
{
    const qint64 textMessageId = event.m_attachment.textMessageId();
    const TextMessage textMessage
        = m_server->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    // The lookup serves only as a check here, since the room id is taken from the attachment.
    // Without its message the update is logged and dropped.
    if (textMessage.isNull()) {
        qCritical().nospace() << "TextMessage not found by textMessageId=" << textMessageId;
        return;
    }
    connectionFinder().sendToEachInRoom(event.m_attachment.roomId(),
                                        AttachmentUpdatedEvent(event.m_attachment));
}

void EngineEventHandler::handle(const AttachmentDeletedEngineEvent &event)
{
    // Unlike on an update, the message is needed here: the event holds just the two ids, and the
    // room to send to is known only through the message.
    const TextMessage textMessage
        = m_server->engine()->textMessageEngine()->findTextMessageByTextMessageId(
            event.m_textMessageId);
    if (textMessage.isNull()) {
        qCritical().nospace() << "TextMessage not found by textMessageId=" << event.m_textMessageId;
        return;
    }
    connectionFinder().sendToRoom(textMessage.roomId(),
                                  AttachmentDeletedEvent(event.m_attachmentId));
}

void EngineEventHandler::handleUserPictureChanged(qint64 userId)
{
    // Reads what is stored now instead of relying on the event. After two quick changes, both
    // notices can therefore carry the later picture.
    UserPicture picture = m_server->engine()->userPictureEngine()->findUserPictureByUserId(userId);
    if (picture.isNull()) {
        // A deleted picture travels as an empty one, so that clients drop
        // what they show.
        picture = UserPicture(userId, QByteArray(), UserPictureProperties(), 0, 0);
    }
    // The administrators' ids are passed in as well, because an administrator need not share a
    // room with the user.
    connectionFinder()
        .connectionsByMutualRoomsAndUsers(userId, m_server->administratorUserIds()->userIds())
        .sendToClient(UserPictureChangedEvent(picture));
}

void EngineEventHandler::enqueuePushNotifications(const TextMessage &textMessage)
{
    Engine *engine = m_server->engine();
    // Checked for each message before sessions are searched, so a switch of the option takes
    // effect with the next message and a disabled one costs no lookup.
    if (!engine->serverPropertyEngine()->pushNotificationOptions().isPushNotificationsEnabled()) {
        return;
    }
    PushNotificationSender *sender = m_server->pushNotificationSender();
    const QList<UserSession *> sessions
        = m_server->userSessionPool()->findUserSessionsWithClientDeviceTokenByRoomId(
            textMessage.roomId());
    for (const UserSession *session : sessions) {
        // Leaves out the author on all devices, not only on the one that sent the message. If user
        // 5 writes and has two sessions while user 7 has one, a single notification is queued.
        if (session->userId() == textMessage.userId()) {
            continue;
        }
        // One notification for each session and not for each user: device token, client type,
        // certificate kind and encryption key belong to the session, so a user with two registered
        // devices gets two.
        sender->enqueueTextMessagePushNotification(
            PushNotificationSender::createTextMessagePushNotification(
                session->clientType(), engine, session->clientDeviceToken(), textMessage,
                session->userId(), session->isClientSignedByProductionCertificate(),
                session->pushNotificationEncryptionKey()));
    }
}

// Reads all user ids at the time of the call, which costs a pass over the whole user table for
// each user event.
void EngineEventHandler::scheduleDataSyncForAllUsers()
{
    m_dataSyncRequiredEventSender->schedule(
        m_server->engine()->userEngine()->selectAllUsers().userIds());
}

// Works from the relations as they are now, so it suits only events after which the user's
// memberships still exist.
void EngineEventHandler::scheduleDataSyncForMutualRooms(qint64 userId)
{
    m_dataSyncRequiredEventSender->schedule(
        m_server->engine()->userToRoomRelationEngine()->userIdsByMutualRooms(userId).values());
}

// Needs a room whose members can still be looked up; a deleted room has to bring its receivers
// along.
void EngineEventHandler::scheduleDataSyncForRoom(qint64 roomId)
{
    m_dataSyncRequiredEventSender->schedule(
        m_server->engine()->userEngine()->userIdsByRoomId(roomId));
}

// Ends a session by deleting its object. The deletion never happens inside the loop, so the
// pointers returned by the pool stay valid while it runs, and a caller that is itself working for
// one of these sessions can finish its step.
void EngineEventHandler::endUserSessions(qint64 userId, int delayMillis)
{
    for (UserSession *session : m_server->userSessionPool()->findUserSessionsByUserId(userId)) {
        // Bound to the session: one that ends meanwhile takes its timer
        // along. Even without delay the deletion is asked for from the event
        // loop, which then also carries it out.
        QTimer::singleShot(delayMillis, session, &QObject::deleteLater);
    }
}

// Built for each send from the server's pools and returned by value, so no handler holds on to a
// finder between events.
TcpConnectionFinder EngineEventHandler::connectionFinder() const
{
    return TcpConnectionFinder(m_server->tcpConnectionPool(), m_server->userSessionPool(),
                               m_server->engine());
}
