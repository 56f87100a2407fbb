#pragma once

#include "GlobalPermissions.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The basic global permissions of the server settings.
class BasicGlobalPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::BasicGlobalPermissionsResponse;

    BasicGlobalPermissionsResponse(qint32 requestId,
                                   const GlobalPermissions &basicGlobalPermissions);

    static BasicGlobalPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BasicGlobalPermissionsResponse();

    GlobalPermissions m_basicGlobalPermissions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&BasicGlobalPermissionsResponse::m_basicGlobalPermissions> {
                "m_basicGlobalPermissions.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
