#pragma once

#include "EngineEvent.h"

// An attachment record was deleted; its file is for the file store to remove.
class AttachmentDeletedEngineEvent : public EngineEvent
{
public:
    AttachmentDeletedEngineEvent(qint64 attachmentId, qint64 textMessageId);

    const qint64 m_attachmentId;
    const qint64 m_textMessageId;
};
