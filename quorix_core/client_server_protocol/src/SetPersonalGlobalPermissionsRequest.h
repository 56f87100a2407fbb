#pragma once

#include "GlobalPermissions.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Sets one user's own global permissions over the basic ones.
class SetPersonalGlobalPermissionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPersonalGlobalPermissionsRequest;

    SetPersonalGlobalPermissionsRequest(qint32 requestId, qint64 userId,
                                        const GlobalPermissions &personalGlobalPermissions);

    static SetPersonalGlobalPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const GlobalPermissions &personalGlobalPermissions() const
    {
        return m_personalGlobalPermissions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPersonalGlobalPermissionsRequest();

    qint64 m_userId = 0;
    GlobalPermissions m_personalGlobalPermissions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetPersonalGlobalPermissionsRequest::m_userId> {"m_userId"},
            Field<&SetPersonalGlobalPermissionsRequest::m_personalGlobalPermissions> {
                .label = "m_personalGlobalPermissions.toString()", .print = Print::ToString},
        };
    }
};

class SetPersonalGlobalPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPersonalGlobalPermissionsResponse;

    SetPersonalGlobalPermissionsResponse(qint32 requestId, const ResponseError &error);

    static SetPersonalGlobalPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPersonalGlobalPermissionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
