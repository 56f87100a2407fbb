#pragma once

#include <QMap>

#include "PresenceStatus.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The presence status of every user the requester may see.
class PresenceStatusesResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::PresenceStatusesResponse;

    PresenceStatusesResponse(qint32 requestId, const QMap<qint64, PresenceStatus> &onlineStatuses);

    static PresenceStatusesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QMap<qint64, PresenceStatus> &onlineStatuses() const { return m_onlineStatuses; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    PresenceStatusesResponse();

    QMap<qint64, PresenceStatus> m_onlineStatuses;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&PresenceStatusesResponse::m_onlineStatuses,
                  SerializerCodec<QMap<qint64, PresenceStatus>, NetworkMessageUtil>> {
                "m_onlineStatuses", Print::None},
        };
    }
};

} // namespace client_server_protocol
