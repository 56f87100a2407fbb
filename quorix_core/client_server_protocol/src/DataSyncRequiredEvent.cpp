#include "DataSyncRequiredEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

DataSyncRequiredEvent::DataSyncRequiredEvent(bool isNull)
    : NetworkMessage(kType, isNull)
{ }

QUORIX_MESSAGE_TO_ARGS(DataSyncRequiredEvent)
QUORIX_MESSAGE_TO_STRING(DataSyncRequiredEvent)

// Any payload that parses is the event: its items, if a newer sender adds
// some, mean nothing here.
DataSyncRequiredEvent DataSyncRequiredEvent::fromArgs(const ArgList &)
{
    return DataSyncRequiredEvent();
}

} // namespace client_server_protocol
