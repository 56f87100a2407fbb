/*
 * Builds the event from copies of the new upload task and its attachment, and prints both for the
 * log.
 */
#include "AttachmentUploadTaskCreatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

AttachmentUploadTaskCreatedEngineEvent::AttachmentUploadTaskCreatedEngineEvent(
    const AttachmentUploadTask &attachmentUploadTask, const Attachment &attachment)
    : EngineEvent(EngineEventType::AttachmentUploadTaskCreated)
    , m_attachmentUploadTask(attachmentUploadTask)
    , m_attachment(attachment)
{ }

QString AttachmentUploadTaskCreatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentUploadTaskCreatedEngineEvent"));
    // Labels are plain strings that the compiler does not check against the field names beside
    // them.
    b.add(QStringLiteral("m_attachmentUploadTask.toString()"), m_attachmentUploadTask.toString());
    b.add(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
    return b.toString();
}
