/*
 * Declares an event that pairs a new upload task with the attachment it sends.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentUploadTask.h"
#include "EngineEvent.h"

// An upload of an attachment file began.
class AttachmentUploadTaskCreatedEngineEvent : public EngineEvent
{
public:
    AttachmentUploadTaskCreatedEngineEvent(const AttachmentUploadTask &attachmentUploadTask,
                                           const Attachment &attachment);

    QString toString() const override;

    const AttachmentUploadTask m_attachmentUploadTask;
    // Carried along so that a listener has the record without looking it up.
    const Attachment m_attachment;
};
