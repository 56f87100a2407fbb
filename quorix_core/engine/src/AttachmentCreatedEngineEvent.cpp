/*
 * Copies the attachment into the event and tags it AttachmentCreated.
 */
#include "AttachmentCreatedEngineEvent.h"

AttachmentCreatedEngineEvent::AttachmentCreatedEngineEvent(const Attachment &attachment)
    : EngineEvent(EngineEventType::AttachmentCreated)
    , m_attachment(attachment)
{ }
