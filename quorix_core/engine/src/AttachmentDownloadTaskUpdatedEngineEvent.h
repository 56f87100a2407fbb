/*
 * Declares an event that carries both states of a changed download task.
 */
#pragma once

#include "AttachmentDownloadTask.h"
#include "EngineEvent.h"

// A download task changed.
class AttachmentDownloadTaskUpdatedEngineEvent : public EngineEvent
{
public:
    // Both parameters have the same type, so swapping new and old would still compile.
    AttachmentDownloadTaskUpdatedEngineEvent(
        const AttachmentDownloadTask &attachmentDownloadTask,
        const AttachmentDownloadTask &oldAttachmentDownloadTask);

    QString toString() const override;

    const AttachmentDownloadTask m_attachmentDownloadTask;
    const AttachmentDownloadTask m_oldAttachmentDownloadTask;
};
