#include "NotifyScreenSharingFinishedCommand.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

NotifyScreenSharingFinishedCommand::NotifyScreenSharingFinishedCommand()
    : NetworkMessage(kType, true)
{ }

NotifyScreenSharingFinishedCommand::NotifyScreenSharingFinishedCommand(qint64 roomId)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
{ }

QUORIX_MESSAGE(NotifyScreenSharingFinishedCommand)

} // namespace client_server_protocol
