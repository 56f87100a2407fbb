/*
 * Builds the progress broadcast; the flag passed to the base is true for the blank message and
 * false for one with real values, even if those are 0.
 */
#include "AttachmentChecksumCalculationProgressBroadcast.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentChecksumCalculationProgressBroadcast::AttachmentChecksumCalculationProgressBroadcast()
    : NetworkMessage(kType, true)
{ }

AttachmentChecksumCalculationProgressBroadcast::AttachmentChecksumCalculationProgressBroadcast(
    qint64 attachmentId, qint64 numberOfBytesDone)
    : NetworkMessage(kType, false)
    , m_attachmentId(attachmentId)
    , m_numberOfBytesDone(numberOfBytesDone)
{ }

QUORIX_MESSAGE(AttachmentChecksumCalculationProgressBroadcast)

} // namespace client_server_protocol
