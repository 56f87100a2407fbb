/*
 * Declares an event that carries the whole ended upload task.
 */
#pragma once

#include "AttachmentUploadTask.h"
#include "EngineEvent.h"

// An upload task ended.
class AttachmentUploadTaskDeletedEngineEvent : public EngineEvent
{
public:
    // Explicit, so a task does not convert to an event implicitly.
    explicit AttachmentUploadTaskDeletedEngineEvent(
        const AttachmentUploadTask &deletedAttachmentUploadTask);

    QString toString() const override;

    const AttachmentUploadTask m_deletedAttachmentUploadTask;
};
