#include "UsersToRoomsChartResponse.h"

#include "impl/MessageCodec.h"
#include "impl/NetworkMessageUtil.h"

namespace client_server_protocol_impl {

QByteArray CurrentChartSerializer::toByteArray(const UsersToRoomsChart &chart)
{
    return chart.isNull() ? QByteArray() : NetworkMessageUtil::toByteArray(chart);
}

bool CurrentChartSerializer::fromByteArray(const QByteArray &bytes, UsersToRoomsChart *out)
{
    if (bytes.isEmpty()) {
        *out = UsersToRoomsChart();
        return true;
    }
    return NetworkMessageUtil::fromByteArray(bytes, out);
}

} // namespace client_server_protocol_impl

namespace client_server_protocol {

UsersToRoomsChartResponse::UsersToRoomsChartResponse()
    : Response(kType)
{ }

UsersToRoomsChartResponse::UsersToRoomsChartResponse(qint32 requestId,
                                                     const UsersToRoomsChart &chart)
    : Response(kType, requestId, ResponseError())
    , m_chart(chart)
{ }

QUORIX_MESSAGE(UsersToRoomsChartResponse)

} // namespace client_server_protocol
