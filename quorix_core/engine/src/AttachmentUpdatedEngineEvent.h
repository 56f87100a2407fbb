/*
 * Declares an event with both states of a changed attachment.
 */
#pragma once

#include "Attachment.h"
#include "EngineEvent.h"

// An attachment record changed.
class AttachmentUpdatedEngineEvent : public EngineEvent
{
public:
    // New state first, old second; the compiler cannot detect a swap.
    AttachmentUpdatedEngineEvent(const Attachment &attachment, const Attachment &oldAttachment);

    const Attachment m_attachment;
    const Attachment m_oldAttachment;
};
