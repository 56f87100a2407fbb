#include "SvcVideoFrameEventConfirmationCommand.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SvcVideoFrameEventConfirmationCommand::SvcVideoFrameEventConfirmationCommand()
    : NetworkMessage(kType, true)
{ }

SvcVideoFrameEventConfirmationCommand::SvcVideoFrameEventConfirmationCommand(
    qint64 svcVideoFrameEventId, qint64 clientUtcTimestampInMillis)
    : NetworkMessage(kType, false)
    , m_svcVideoFrameEventId(svcVideoFrameEventId)
    , m_clientUtcTimestampInMillis(clientUtcTimestampInMillis)
{ }

QUORIX_MESSAGE(SvcVideoFrameEventConfirmationCommand)

} // namespace client_server_protocol
