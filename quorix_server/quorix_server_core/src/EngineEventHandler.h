#pragma once

#include <QList>
#include <QObject>

class AttachmentCreatedEngineEvent;
class AttachmentDeletedEngineEvent;
class AttachmentUpdatedEngineEvent;
class ChatHistoryClearedEngineEvent;
class DataSyncRequiredEventSender;
class EngineEvent;
class QuorixServer;
class RoomCreatedEngineEvent;
class RoomDeletedEngineEvent;
class RoomUpdatedEngineEvent;
class ServerPropertyChangedEngineEventHandler;
class TcpConnectionFinder;
class TextMessageDeletedEngineEvent;
class TextMessage;
class TextMessagesCreatedEngineEvent;
class TextMessagesUpdatedEngineEvent;
class UserCreatedEngineEvent;
class UserDeletedEngineEvent;
class UserToRoomRelationCreatedEngineEvent;
class UserToRoomRelationDeletedEngineEvent;
class UserToRoomRelationUpdatedEngineEvent;
class UserUpdatedEngineEvent;

// Turns every change the engine announces into what the connected clients
// must learn of it: events that carry changed messages, attachments and
// pictures, or a batched request to synchronise again for everything else.
// It also owes a few follow-ups: new users join the rooms that take them,
// sessions of an account whose credentials or status changed end, and new
// messages are queued for push delivery. All of it happens inside the
// engine operation that announced the change.
class EngineEventHandler : public QObject
{
public:
    static constexpr int kSessionEndDelayMillis = 1000;

    explicit EngineEventHandler(QuorixServer *server);

    void onEngineEvent(const EngineEvent &event);

private:
    void handle(const UserCreatedEngineEvent &event);
    void handle(const UserUpdatedEngineEvent &event);
    void handle(const UserDeletedEngineEvent &event);
    void handle(const RoomCreatedEngineEvent &event);
    void handle(const RoomUpdatedEngineEvent &event);
    void handle(const RoomDeletedEngineEvent &event);
    void handle(const ChatHistoryClearedEngineEvent &event);
    void handle(const UserToRoomRelationCreatedEngineEvent &event);
    void handle(const UserToRoomRelationUpdatedEngineEvent &event);
    void handle(const UserToRoomRelationDeletedEngineEvent &event);
    void handle(const TextMessagesCreatedEngineEvent &event);
    void handle(const TextMessagesUpdatedEngineEvent &event);
    void handle(const TextMessageDeletedEngineEvent &event);
    void handle(const AttachmentCreatedEngineEvent &event);
    void handle(const AttachmentUpdatedEngineEvent &event);
    void handle(const AttachmentDeletedEngineEvent &event);

    void handleUserPictureChanged(qint64 userId);
    void enqueuePushNotifications(const TextMessage &textMessage);
    void scheduleDataSyncForAllUsers();
    void scheduleDataSyncForMutualRooms(qint64 userId);
    void scheduleDataSyncForRoom(qint64 roomId);
    // Ends the sessions after delayMillis; with 0 as soon as the event loop
    // is back, outside the engine operation.
    void endUserSessions(qint64 userId, int delayMillis);
    TcpConnectionFinder connectionFinder() const;

    QuorixServer *m_server;
    DataSyncRequiredEventSender *m_dataSyncRequiredEventSender;
    ServerPropertyChangedEngineEventHandler *m_serverPropertyChangedEngineEventHandler;
};
