#pragma once

#include "Response.h"
#include "UserSelfRegistrationOptions.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The stored self-registration options. Unreadable option bytes give the
// null options, not a failed read.
class UserSelfRegistrationOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserSelfRegistrationOptionsResponse;

    UserSelfRegistrationOptionsResponse(
        qint32 requestId, const ResponseError &error,
        const UserSelfRegistrationOptions &userSelfRegistrationOptions);

    static UserSelfRegistrationOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const
    {
        return m_userSelfRegistrationOptions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSelfRegistrationOptionsResponse();

    UserSelfRegistrationOptions m_userSelfRegistrationOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UserSelfRegistrationOptionsResponse::m_userSelfRegistrationOptions> {
                .label = "m_userSelfRegistrationOptions.toString()", .print = Print::ToString},
        };
    }
};

} // namespace client_server_protocol
