#include "UsersToRoomsChartRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UsersToRoomsChartRequest::UsersToRoomsChartRequest()
    : Request(kType)
{ }

UsersToRoomsChartRequest::UsersToRoomsChartRequest(qint32 requestId,
                                                   const QByteArray &slaveChartChecksum)
    : Request(kType, requestId)
    , m_slaveChartChecksum(slaveChartChecksum)
{ }

QUORIX_MESSAGE(UsersToRoomsChartRequest)

} // namespace client_server_protocol
