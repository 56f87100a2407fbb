#pragma once

#include <QString>
#include <QtGlobal>

// The kind of an engine event. Each kind but two has exactly one event class,
// so a listener switches on the kind and then casts.
class EngineEventType
{
public:
    enum Value : qint32 {
        UserCreated = 0,
        UserUpdated = 1,
        UserDeleted = 2,
        // Never emitted: a user's first picture is a UserPictureChanged.
        UserPictureCreated = 3,
        UserPictureChanged = 4,
        UserPictureDeleted = 5,
        RoomCreated = 6,
        RoomUpdated = 7,
        RoomDeleted = 8,
        ChatHistoryCleared = 9,
        UserToRoomRelationCreated = 10,
        UserToRoomRelationUpdated = 11,
        UserToRoomRelationDeleted = 12,
        TextMessagesCreated = 13,
        TextMessagesUpdated = 14,
        TextMessageDeleted = 15,
        AttachmentCreated = 16,
        AttachmentUpdated = 17,
        AttachmentDeleted = 18,
        AttachmentUploadTaskCreated = 19,
        AttachmentUploadTaskUpdated = 20,
        AttachmentUploadTaskDeleted = 21,
        AttachmentDownloadTaskCreated = 22,
        AttachmentDownloadTaskUpdated = 23,
        AttachmentDownloadTaskDeleted = 24,
        LocalDataItemCreated = 25,
        // Never emitted: the engine does not update local data items.
        LocalDataItemUpdated = 26,
        LocalDataItemDeleted = 27,
        ServerPropertyChanged = 28,
        TextMessagesMarkedAsRead = 29,
    };

    constexpr EngineEventType(Value value)
        : m_value(value)
    { }

    constexpr Value value() const { return m_value; }
    // The class name of the kind's event; a value outside the table is
    // logged and named by its number.
    QString name() const;

    constexpr bool operator==(const EngineEventType &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const EngineEventType &other) const
    {
        return m_value != other.m_value;
    }

private:
    Value m_value;
};
