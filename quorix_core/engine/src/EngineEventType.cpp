/*
 * Maps an event kind to its event's class name by using the numeric value as an index into a
 * constant table.
 */
#include "EngineEventType.h"

#include <QDebug>

#include <iterator>

namespace {

// Indexed by value; the values run from 0 without a gap.
const char *const kNames[] = {
    "UserCreatedEngineEvent",
    "UserUpdatedEngineEvent",
    "UserDeletedEngineEvent",
    "UserPictureCreatedEngineEvent",
    "UserPictureChangedEngineEvent",
    "UserPictureDeletedEngineEvent",
    "RoomCreatedEngineEvent",
    "RoomUpdatedEngineEvent",
    "RoomDeletedEngineEvent",
    "ChatHistoryClearedEngineEvent",
    "UserToRoomRelationCreatedEngineEvent",
    "UserToRoomRelationUpdatedEngineEvent",
    "UserToRoomRelationDeletedEngineEvent",
    "TextMessagesCreatedEngineEvent",
    "TextMessagesUpdatedEngineEvent",
    "TextMessageDeletedEngineEvent",
    "AttachmentCreatedEngineEvent",
    "AttachmentUpdatedEngineEvent",
    "AttachmentDeletedEngineEvent",
    "AttachmentUploadTaskCreatedEngineEvent",
    "AttachmentUploadTaskUpdatedEngineEvent",
    "AttachmentUploadTaskDeletedEngineEvent",
    "AttachmentDownloadTaskCreatedEngineEvent",
    "AttachmentDownloadTaskUpdatedEngineEvent",
    "AttachmentDownloadTaskDeletedEngineEvent",
    "LocalDataItemCreatedEngineEvent",
    "LocalDataItemUpdatedEngineEvent",
    "LocalDataItemDeletedEngineEvent",
    "ServerPropertyChangedEngineEvent",
    "TextMessagesMarkedAsReadEngineEvent",
};

// The last value is 29, so 30 names are required. This checks the count but not the order, and a
// kind added after TextMessagesMarkedAsRead must take its place here.
static_assert(std::size(kNames) == EngineEventType::TextMessagesMarkedAsRead + 1);

} // namespace

QString EngineEventType::name() const
{
    // Value has a signed underlying type, so both ends are checked before indexing; the cast keeps
    // the comparison signed.
    if (m_value >= 0 && m_value < qint32(std::size(kNames))) {
        return QLatin1String(kNames[m_value]);
    }
    // Reached when a number outside the table was cast to Value; 30, for example, is logged and
    // returned as "30".
    qCritical() << "Unexpected m_value:" << qint32(m_value);
    return QString::number(m_value);
}
