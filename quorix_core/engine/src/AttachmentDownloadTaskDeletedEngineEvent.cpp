/*
 * Builds the event from a copy of the ended task and prints that task for the log.
 */
#include "AttachmentDownloadTaskDeletedEngineEvent.h"

#include "prime/ToStringBuilder.h"

AttachmentDownloadTaskDeletedEngineEvent::AttachmentDownloadTaskDeletedEngineEvent(
    const AttachmentDownloadTask &deletedAttachmentDownloadTask)
    : EngineEvent(EngineEventType::AttachmentDownloadTaskDeleted)
    , m_deletedAttachmentDownloadTask(deletedAttachmentDownloadTask)
{ }

QString AttachmentDownloadTaskDeletedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentDownloadTaskDeletedEngineEvent"));
    // The nested text comes from the copy, so it shows the task as it was handed to the
    // constructor.
    b.add(QStringLiteral("m_deletedAttachmentDownloadTask.toString()"),
          m_deletedAttachmentDownloadTask.toString());
    return b.toString();
}
