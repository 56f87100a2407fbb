#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Grants or withdraws a user's administrator role.
class SetUserAdminRoleRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserAdminRoleRequest;

    SetUserAdminRoleRequest(qint32 requestId, qint64 userId, bool isAdmin);

    static SetUserAdminRoleRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    bool isAdmin() const { return m_isAdmin; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserAdminRoleRequest();

    qint64 m_userId = 0;
    bool m_isAdmin = false;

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
            Field<&SetUserAdminRoleRequest::m_userId> {"m_userId"},
            Field<&SetUserAdminRoleRequest::m_isAdmin> {"m_isAdmin"},
        };
    }
};

class SetUserAdminRoleResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserAdminRoleResponse;

    SetUserAdminRoleResponse(qint32 requestId, const ResponseError &error);

    static SetUserAdminRoleResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserAdminRoleResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
