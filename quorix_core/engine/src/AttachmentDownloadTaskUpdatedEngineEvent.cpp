/*
 * Builds the event from copies of the task after and before the change, and prints both for the
 * log.
 */
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

AttachmentDownloadTaskUpdatedEngineEvent::AttachmentDownloadTaskUpdatedEngineEvent(
    const AttachmentDownloadTask &attachmentDownloadTask,
    const AttachmentDownloadTask &oldAttachmentDownloadTask)
    : EngineEvent(EngineEventType::AttachmentDownloadTaskUpdated)
    , m_attachmentDownloadTask(attachmentDownloadTask)
    , m_oldAttachmentDownloadTask(oldAttachmentDownloadTask)
{ }

QString AttachmentDownloadTaskUpdatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentDownloadTaskUpdatedEngineEvent"));
    // The new state is added first and the old one second, the same order as the constructor's
    // parameters, which helps when comparing log entries.
    b.add(QStringLiteral("m_attachmentDownloadTask.toString()"),
          m_attachmentDownloadTask.toString());
    b.add(QStringLiteral("m_oldAttachmentDownloadTask.toString()"),
          m_oldAttachmentDownloadTask.toString());
    return b.toString();
}
