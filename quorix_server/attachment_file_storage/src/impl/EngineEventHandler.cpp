/*
 * Translates engine events into file operations on the storage. Deletions that come with a user, a
 * room or a chat history remove the files at once, whereas a single deleted attachment only has
 * its files set aside, and a created one takes them back if they are still there. Other events are
 * ignored.
 */
#include "impl/EngineEventHandler.h"

#include <QDebug>

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "Engine.h"
#include "RoomDeletedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "impl/AttachmentFileStorageImpl.h"

namespace attachment_file_storage_impl {

EngineEventHandler::EngineEventHandler(AttachmentFileStorageImpl *storage)
    : QObject(storage)
    , m_storage(storage)
{
    connect(storage->engine(), &Engine::engineEvent, this, &EngineEventHandler::handle);
}

void EngineEventHandler::handle(const EngineEvent &event)
{
    // The type value picks the class for each static_cast, which checks nothing at run time, so a
    // new case must pair the value with exactly its own event class.
    switch (event.type().value()) {
    case EngineEventType::UserDeleted:
        for (const qint64 attachmentId :
             static_cast<const UserDeletedEngineEvent &>(event).m_deletedAttachmentIds) {
            m_storage->deleteAttachmentFile(attachmentId);
            qDebug() << "Attachment file deleted for attachmentId:" << attachmentId;
        }
        break;
    case EngineEventType::RoomDeleted:
        for (const qint64 attachmentId :
             static_cast<const RoomDeletedEngineEvent &>(event).m_deletedAttachmentIds) {
            m_storage->deleteAttachmentFile(attachmentId);
        }
        break;
    case EngineEventType::ChatHistoryCleared:
        for (const qint64 attachmentId :
             static_cast<const ChatHistoryClearedEngineEvent &>(event).m_deletedAttachmentIds) {
            m_storage->deleteAttachmentFile(attachmentId);
        }
        break;
    // Must not delete directly: a move to another message starts with this same event, and the
    // bytes would be lost before the creation event arrives.
    case EngineEventType::AttachmentDeleted:
        m_storage->setAsideAttachmentFiles(
            static_cast<const AttachmentDeletedEngineEvent &>(event).m_attachmentId);
        break;
    case EngineEventType::AttachmentCreated:
        m_storage->takeBackAttachmentFiles(
            static_cast<const AttachmentCreatedEngineEvent &>(event).m_attachment.attachmentId());
        break;
    default:
        break;
    }
}

} // namespace attachment_file_storage_impl
