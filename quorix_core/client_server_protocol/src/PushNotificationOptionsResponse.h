#pragma once

#include "PushNotificationOptions.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The stored push notification settings.
class PushNotificationOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::PushNotificationOptionsResponse;

    PushNotificationOptionsResponse(qint32 requestId, const ResponseError &error,
                                    const PushNotificationOptions &pushNotificationOptions);

    static PushNotificationOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const PushNotificationOptions &pushNotificationOptions() const
    {
        return m_pushNotificationOptions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    PushNotificationOptionsResponse();

    PushNotificationOptions m_pushNotificationOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&PushNotificationOptionsResponse::m_pushNotificationOptions> {
                .label = "m_pushNotificationOptions.toString()", .print = Print::ToString},
        };
    }
};

} // namespace client_server_protocol
