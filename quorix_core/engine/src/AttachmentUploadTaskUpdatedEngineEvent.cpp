/*
 * Builds the event from copies of the upload task after and before the change, and prints both for
 * the log.
 */
#include "AttachmentUploadTaskUpdatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

AttachmentUploadTaskUpdatedEngineEvent::AttachmentUploadTaskUpdatedEngineEvent(
    const AttachmentUploadTask &attachmentUploadTask,
    const AttachmentUploadTask &oldAttachmentUploadTask)
    : EngineEvent(EngineEventType::AttachmentUploadTaskUpdated)
    , m_attachmentUploadTask(attachmentUploadTask)
    , m_oldAttachmentUploadTask(oldAttachmentUploadTask)
{ }

QString AttachmentUploadTaskUpdatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentUploadTaskUpdatedEngineEvent"));
    // The new state comes first and the old one second, as in the constructor, so the two can be
    // told apart by label and by position.
    b.add(QStringLiteral("m_attachmentUploadTask.toString()"), m_attachmentUploadTask.toString());
    b.add(QStringLiteral("m_oldAttachmentUploadTask.toString()"),
          m_oldAttachmentUploadTask.toString());
    return b.toString();
}
