#pragma once

#include "Attachment.h"
#include "EngineEvent.h"

// An attachment record was stored.
class AttachmentCreatedEngineEvent : public EngineEvent
{
public:
    explicit AttachmentCreatedEngineEvent(const Attachment &attachment);

    const Attachment m_attachment;
};
