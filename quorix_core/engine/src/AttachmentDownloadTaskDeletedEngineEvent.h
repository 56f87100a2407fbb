/*
 * Declares an event that carries the whole ended task rather than its id.
 */
#pragma once

#include "AttachmentDownloadTask.h"
#include "EngineEvent.h"

// A download task ended.
class AttachmentDownloadTaskDeletedEngineEvent : public EngineEvent
{
public:
    // Explicit, so a task is not silently converted into an event.
    explicit AttachmentDownloadTaskDeletedEngineEvent(
        const AttachmentDownloadTask &deletedAttachmentDownloadTask);

    QString toString() const override;

    const AttachmentDownloadTask m_deletedAttachmentDownloadTask;
};
