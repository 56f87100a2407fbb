/*
 * Builds the event from copies of the new task and its attachment, and prints both for the log.
 */
#include "AttachmentDownloadTaskCreatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

AttachmentDownloadTaskCreatedEngineEvent::AttachmentDownloadTaskCreatedEngineEvent(
    const AttachmentDownloadTask &attachmentDownloadTask, const Attachment &attachment)
    : EngineEvent(EngineEventType::AttachmentDownloadTaskCreated)
    , m_attachmentDownloadTask(attachmentDownloadTask)
    , m_attachment(attachment)
{ }

QString AttachmentDownloadTaskCreatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentDownloadTaskCreatedEngineEvent"));
    // The label repeats the expression as literal text, so renaming the field means editing the
    // string by hand.
    b.add(QStringLiteral("m_attachmentDownloadTask.toString()"),
          m_attachmentDownloadTask.toString());
    b.add(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
    return b.toString();
}
