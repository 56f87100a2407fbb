/*
 * Turns appended chunks into progress events for the connections of the attachment's room. A table
 * of send times holds back events that follow too closely, and the chunk that completes the file
 * bypasses it. The room is found by going from the attachment to its text message, so an event
 * needs both records to exist.
 */
#include "impl/AttachmentUploadProgressEventSender.h"

#include <QDateTime>
#include <QDebug>

#include "AttachmentEngine.h"
#include "AttachmentUploadProgressEvent.h"
#include "Engine.h"
#include "TextMessageEngine.h"
#include "impl/AttachmentFileStorageImpl.h"

namespace attachment_file_storage_impl {

AttachmentUploadProgressEventSender::AttachmentUploadProgressEventSender(
    AttachmentFileStorageImpl *storage, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
{
    setObjectName(QStringLiteral(
        "attachment_file_storage_impl::AttachmentUploadProgressEventSender::instance"));
}

void AttachmentUploadProgressEventSender::onAttachmentChunkAppended(qint64 attachmentId,
                                                                    qint64 numberOfUploadedBytes)
{
    const Attachment attachment
        = m_storage->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId=" << attachmentId;
        return;
    }
    if (attachment.fileSize() < numberOfUploadedBytes) {
        qCritical() << "attachment.fileSize() < numberOfUploadedBytes";
        return;
    }
    // Completion is sent even inside the window, or clients could be left showing an unfinished
    // upload. Dropping the entry keeps finished uploads out of the table.
    if (attachment.fileSize() == numberOfUploadedBytes) {
        sendAttachmentUploadProgressEvent(attachmentId, numberOfUploadedBytes);
        m_lastEventUtcMillis.remove(attachmentId);
        return;
    }

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // An entry means that an event went out recently, so this chunk is passed over in silence.
    if (!m_lastEventUtcMillis.contains(attachmentId)) {
        m_lastEventUtcMillis.insert(attachmentId, now);
        sendAttachmentUploadProgressEvent(attachmentId, numberOfUploadedBytes);
    }
    // Runs after the check and over all attachments, which also clears out abandoned uploads. With
    // an event sent at 1000, a chunk at 1300 is held back, one at 1501 only drops the entry, and
    // the chunk after that sends again.
    m_lastEventUtcMillis.removeIf([now](const QHash<qint64, qint64>::iterator &it) {
        return it.value() + kMinIntervalMillis < now;
    });
}

void AttachmentUploadProgressEventSender::sendAttachmentUploadProgressEvent(qint64 attachmentId,
                                                                            qint64 numberOfBytes)
{
    Engine *engine = m_storage->engine();
    const Attachment attachment
        = engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId=" << attachmentId;
        return;
    }
    const TextMessage textMessage
        = engine->textMessageEngine()->findTextMessageByTextMessageId(attachment.textMessageId());
    if (textMessage.isNull()) {
        qCritical() << "TextMessage not found by textMessageId=" << attachment.textMessageId();
        return;
    }
    m_storage->connectionsByRoomId(textMessage.roomId())
        .sendToClient(
            client_server_protocol::AttachmentUploadProgressEvent(attachmentId, numberOfBytes));
}

} // namespace attachment_file_storage_impl
