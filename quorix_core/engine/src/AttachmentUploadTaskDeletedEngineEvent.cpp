/*
 * Builds the event from a copy of the ended upload task and prints that task for the log.
 */
#include "AttachmentUploadTaskDeletedEngineEvent.h"

#include "prime/ToStringBuilder.h"

AttachmentUploadTaskDeletedEngineEvent::AttachmentUploadTaskDeletedEngineEvent(
    const AttachmentUploadTask &deletedAttachmentUploadTask)
    : EngineEvent(EngineEventType::AttachmentUploadTaskDeleted)
    , m_deletedAttachmentUploadTask(deletedAttachmentUploadTask)
{ }

QString AttachmentUploadTaskDeletedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentUploadTaskDeletedEngineEvent"));
    // Printing the stored copy needs no engine lookup, which matters because the task has ended.
    b.add(QStringLiteral("m_deletedAttachmentUploadTask.toString()"),
          m_deletedAttachmentUploadTask.toString());
    return b.toString();
}
