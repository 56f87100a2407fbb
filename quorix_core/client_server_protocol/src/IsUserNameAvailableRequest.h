#pragma once

#include <QString>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks whether a wanted user name is free and allowed. Answered before any
// login.
class IsUserNameAvailableRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::IsUserNameAvailableRequest;

    IsUserNameAvailableRequest(qint32 requestId, const QString &userName);

    static IsUserNameAvailableRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    IsUserNameAvailableRequest();

    QString m_userName;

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
            Field<&IsUserNameAvailableRequest::m_userName> {"m_userName"},
        };
    }
};

// Whether the name is available. It has no error item; its text still
// shows the error, always NoError.
class IsUserNameAvailableResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::IsUserNameAvailableResponse;

    IsUserNameAvailableResponse(qint32 requestId, bool isUserNameAvailable);

    static IsUserNameAvailableResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    bool isUserNameAvailable() const { return m_isUserNameAvailable; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    IsUserNameAvailableResponse();

    bool m_isUserNameAvailable = false;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&IsUserNameAvailableResponse::m_isUserNameAvailable> {"m_isUserNameAvailable"},
        };
    }
};

} // namespace client_server_protocol
