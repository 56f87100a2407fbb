#pragma once

#include <QString>

#include "Request.h"
#include "Response.h"
#include "UserSelfRegistrationError.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Creates an account for a person without one. Answered before any login;
// the password and the code show only their lengths.
class UserSelfRegistrationRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserSelfRegistrationRequest;

    UserSelfRegistrationRequest(qint32 requestId, const QString &userName, const QString &password,
                                const QString &emailAddress, const QString &verificationCode);

    static UserSelfRegistrationRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const QString &emailAddress() const { return m_emailAddress; }
    const QString &verificationCode() const { return m_verificationCode; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSelfRegistrationRequest();

    QString m_userName;
    QString m_password;
    QString m_emailAddress;
    QString m_verificationCode;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UserSelfRegistrationRequest::m_userName> {"m_userName"},
            Field<&UserSelfRegistrationRequest::m_password> {
                .label = "m_password.size()", .print = Print::Size, .sensitive = true},
            Field<&UserSelfRegistrationRequest::m_emailAddress> {"m_emailAddress"},
            Field<&UserSelfRegistrationRequest::m_verificationCode> {
                .label = "m_verificationCode.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

// The outcome of a self-registration. It has no error item.
class UserSelfRegistrationResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserSelfRegistrationResponse;

    UserSelfRegistrationResponse(qint32 requestId,
                                 UserSelfRegistrationError userSelfRegistrationError);

    static UserSelfRegistrationResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    UserSelfRegistrationError userSelfRegistrationError() const
    {
        return m_userSelfRegistrationError;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSelfRegistrationResponse();

    UserSelfRegistrationError m_userSelfRegistrationError;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .printsError = false,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UserSelfRegistrationResponse::m_userSelfRegistrationError> {
                .label = "m_userSelfRegistrationError.name()", .print = Print::Name},
        };
    }
};

} // namespace client_server_protocol
