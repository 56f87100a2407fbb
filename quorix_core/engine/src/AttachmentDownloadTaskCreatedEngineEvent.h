/*
 * Declares an event that pairs a new download task with the attachment it fetches.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "EngineEvent.h"

// A download of an attachment file began.
class AttachmentDownloadTaskCreatedEngineEvent : public EngineEvent
{
public:
    AttachmentDownloadTaskCreatedEngineEvent(const AttachmentDownloadTask &attachmentDownloadTask,
                                             const Attachment &attachment);

    QString toString() const override;

    // Held by value, so the event does not depend on the lifetime of the constructor's arguments.
    const AttachmentDownloadTask m_attachmentDownloadTask;
    const Attachment m_attachment;
};
