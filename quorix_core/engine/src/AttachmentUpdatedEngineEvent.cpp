/*
 * Tags the event AttachmentUpdated and copies the record as it is after and before the change.
 */
#include "AttachmentUpdatedEngineEvent.h"

AttachmentUpdatedEngineEvent::AttachmentUpdatedEngineEvent(const Attachment &attachment,
                                                           const Attachment &oldAttachment)
    : EngineEvent(EngineEventType::AttachmentUpdated)
    , m_attachment(attachment)
    , m_oldAttachment(oldAttachment)
{ }
