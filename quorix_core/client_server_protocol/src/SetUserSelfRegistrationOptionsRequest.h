#pragma once

#include "Request.h"
#include "Response.h"
#include "UserSelfRegistrationOptions.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Stores new self-registration options. Its text has no null flag.
class SetUserSelfRegistrationOptionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetUserSelfRegistrationOptionsRequest;

    SetUserSelfRegistrationOptionsRequest(
        qint32 requestId, const UserSelfRegistrationOptions &userSelfRegistrationOptions);

    static SetUserSelfRegistrationOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const
    {
        return m_userSelfRegistrationOptions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserSelfRegistrationOptionsRequest();

    UserSelfRegistrationOptions m_userSelfRegistrationOptions;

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
            Field<&SetUserSelfRegistrationOptionsRequest::m_userSelfRegistrationOptions> {
                .label = "m_userSelfRegistrationOptions.toString()", .print = Print::ToString},
        };
    }
};

class SetUserSelfRegistrationOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetUserSelfRegistrationOptionsResponse;

    SetUserSelfRegistrationOptionsResponse(qint32 requestId, const ResponseError &error);

    static SetUserSelfRegistrationOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserSelfRegistrationOptionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
