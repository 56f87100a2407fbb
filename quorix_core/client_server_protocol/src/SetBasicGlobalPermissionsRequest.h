#pragma once

#include "GlobalPermissions.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Replaces the basic global permissions. Bytes the record rejects fail
// the request; the older two-flag form is still read.
class SetBasicGlobalPermissionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetBasicGlobalPermissionsRequest;

    SetBasicGlobalPermissionsRequest(qint32 requestId,
                                     const GlobalPermissions &basicGlobalPermissions);

    static SetBasicGlobalPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetBasicGlobalPermissionsRequest();

    GlobalPermissions m_basicGlobalPermissions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetBasicGlobalPermissionsRequest::m_basicGlobalPermissions> {
                .label = "m_basicGlobalPermissions.toString()", .print = Print::ToString},
        };
    }
};

class SetBasicGlobalPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetBasicGlobalPermissionsResponse;

    SetBasicGlobalPermissionsResponse(qint32 requestId, const ResponseError &error);

    static SetBasicGlobalPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetBasicGlobalPermissionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
