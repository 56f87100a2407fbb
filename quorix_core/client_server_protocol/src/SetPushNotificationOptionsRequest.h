#pragma once

#include "PushNotificationOptions.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Stores new push notification settings. Its text has no null flag.
class SetPushNotificationOptionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPushNotificationOptionsRequest;

    SetPushNotificationOptionsRequest(qint32 requestId,
                                      const PushNotificationOptions &pushNotificationOptions);

    static SetPushNotificationOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const PushNotificationOptions &pushNotificationOptions() const
    {
        return m_pushNotificationOptions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPushNotificationOptionsRequest();

    PushNotificationOptions m_pushNotificationOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetPushNotificationOptionsRequest::m_pushNotificationOptions> {
                .label = "m_pushNotificationOptions.toString()", .print = Print::ToString},
        };
    }
};

class SetPushNotificationOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPushNotificationOptionsResponse;

    SetPushNotificationOptionsResponse(qint32 requestId, const ResponseError &error);

    static SetPushNotificationOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPushNotificationOptionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
