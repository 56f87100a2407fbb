/*
 * Declares an event that carries both states of a changed upload task.
 */
#pragma once

#include "AttachmentUploadTask.h"
#include "EngineEvent.h"

// An upload task changed.
class AttachmentUploadTaskUpdatedEngineEvent : public EngineEvent
{
public:
    // New state first, old second; both have one type, so a swap compiles unnoticed.
    AttachmentUploadTaskUpdatedEngineEvent(const AttachmentUploadTask &attachmentUploadTask,
                                           const AttachmentUploadTask &oldAttachmentUploadTask);

    QString toString() const override;

    const AttachmentUploadTask m_attachmentUploadTask;
    const AttachmentUploadTask m_oldAttachmentUploadTask;
};
