/*
 * Tags the event AttachmentDeleted and carries the ids of the attachment and its message instead
 * of the record.
 */
#include "AttachmentDeletedEngineEvent.h"

AttachmentDeletedEngineEvent::AttachmentDeletedEngineEvent(qint64 attachmentId,
                                                           qint64 textMessageId)
    : EngineEvent(EngineEventType::AttachmentDeleted)
    , m_attachmentId(attachmentId)
    , m_textMessageId(textMessageId)
{ }
