#pragma once

#include "Response.h"
#include "UsersToRoomsChart.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// The chart of a response: the null chart travels as empty bytes.
struct CurrentChartSerializer
{
    static QByteArray toByteArray(const UsersToRoomsChart &chart);
    static bool fromByteArray(const QByteArray &bytes, UsersToRoomsChart *out);
};

} // namespace client_server_protocol_impl

namespace client_server_protocol {

// The requester's users-to-rooms chart, or the null chart when the client's
// own chart is current. The chart is shared, never copied, by copies of the
// response.
class UsersToRoomsChartResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UsersToRoomsChartResponse;

    UsersToRoomsChartResponse(qint32 requestId, const UsersToRoomsChart &chart);

    static UsersToRoomsChartResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UsersToRoomsChart &chart() const { return m_chart; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UsersToRoomsChartResponse();

    UsersToRoomsChart m_chart;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UsersToRoomsChartResponse;
        return std::tuple {
            Field<&X::m_chart,
                  SerializerCodec<UsersToRoomsChart,
                                  client_server_protocol_impl::CurrentChartSerializer>> {
                "m_chart.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
