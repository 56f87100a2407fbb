#pragma once

#include <QByteArray>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the sender's users-to-rooms chart unless the checksum of the
// chart the client holds still matches; empty when it holds none.
class UsersToRoomsChartRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UsersToRoomsChartRequest;

    UsersToRoomsChartRequest(qint32 requestId, const QByteArray &slaveChartChecksum);

    static UsersToRoomsChartRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &slaveChartChecksum() const { return m_slaveChartChecksum; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UsersToRoomsChartRequest();

    QByteArray m_slaveChartChecksum;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UsersToRoomsChartRequest::m_slaveChartChecksum> {.label = "m_slaveChartChecksum",
                                                                    .print = Print::Hex},
        };
    }
};

} // namespace client_server_protocol
