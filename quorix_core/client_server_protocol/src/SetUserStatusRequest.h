#pragma once

#include "Request.h"
#include "Response.h"
#include "UserStatus.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Changes an account's status. An unknown status number reads as
// Suspended, logged by the status class.
class SetUserStatusRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserStatusRequest;

    SetUserStatusRequest(qint32 requestId, qint64 userId, UserStatus userStatus);

    static SetUserStatusRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    UserStatus userStatus() const { return m_userStatus; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserStatusRequest();

    qint64 m_userId = 0;
    UserStatus m_userStatus = UserStatus::Active;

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
            Field<&SetUserStatusRequest::m_userId> {"m_userId"},
            Field<&SetUserStatusRequest::m_userStatus> {.label = "m_userStatus.name()",
                                                        .print = Print::Name},
        };
    }
};

class SetUserStatusResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserStatusResponse;

    SetUserStatusResponse(qint32 requestId, const ResponseError &error);

    static SetUserStatusResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserStatusResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
