#pragma once

#include "AttachmentList.h"
#include "RoomEngine.h"

#include <QSet>

class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

class RoomEngineImpl : public RoomEngine
{
    Q_OBJECT
public:
    RoomEngineImpl(Storage *storage, EngineImpl *engine);

    qint64 nextRoomId() override;
    void createRoom(const Room &room, const UserToRoomRelationList &relations) override;
    void createPrivateRoom(qint64 userId, qint64 otherUserId) override;
    void updateRoom(const Room &room) override;
    void deleteRoom(qint64 roomId) override;
    void clearChatHistory(qint64 roomId, const TimeRange &timeRange) override;
    Room findRoomByRoomId(qint64 roomId) override;
    Room findPrivateRoom(qint64 userId, qint64 otherUserId) override;
    RoomList selectRoomsByRoomIds(const QList<qint64> &roomIds) override;
    RoomList selectRoomsByUserId(qint64 userId) override;
    RoomList selectRoomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) override;
    QList<qint64> roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) override;
    RoomList selectAllRooms() override;
    bool privateRoomExists(qint64 userId, qint64 otherUserId) override;
    bool isUserRelatedToRoom(qint64 userId, qint64 roomId) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    bool checkNewRoom(const Room &room, const UserToRoomRelationList &relations);
    struct ChatHistoryDeletion
    {
        // The room's own top-level messages created in the range, each
        // preceded by its replies.
        QList<qint64> textMessageIds;
        // How they go: stretches of the room's ids that go whole, and the
        // rest one by one.
        QList<QList<qint64>> rangeIds;
        QSet<qint64> singleIds;
    };
    ChatHistoryDeletion chatHistoryDeletion(qint64 roomId, const TimeRange &timeRange);
    AttachmentList attachmentsByTextMessageIds(qint64 roomId, const QList<qint64> &textMessageIds);
    void deleteTransferTasks(const QList<qint64> &attachmentIds);
    // Replies in other rooms under those messages, which the storage's
    // room-wide deletions would leave behind.
    void deleteRepliesInOtherRooms(const QList<qint64> &textMessageIds);

    Storage *m_storage;
    EngineImpl *m_engine;
};

} // namespace engine_impl
