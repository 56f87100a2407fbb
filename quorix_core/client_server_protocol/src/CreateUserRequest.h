/*
 * Carries a user name, a password and a profile to whoever creates the account. The public
 * constructor fills all three, and the private one leaves them empty for the null form. The field
 * table sets the order of the items and how each one is printed.
 */
#pragma once

#include <QString>

#include "Request.h"
#include "UserProperties.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Creates an account. A payload of three items is a request with an empty
// profile; a fourth item, when sent, must be the profile's ByteArray. The
// password shows only its length.
class CreateUserRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CreateUserRequest;

    CreateUserRequest(qint32 requestId, const QString &userName, const QString &password,
                      const UserProperties &userProperties);

    static CreateUserRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const UserProperties &userProperties() const { return m_userProperties; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreateUserRequest();

    QString m_userName;
    QString m_password;
    UserProperties m_userProperties;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        // The request id is the first item, so name and password bring the count to 3 and the
        // profile makes it 4. With 3 items the presence rule skips the profile, which stays
        // default-constructed. An entry placed before the profile would shift these counts and the
        // 4 would have to move too.
        return std::tuple {
            Field<&CreateUserRequest::m_userName> {"m_userName"},
            Field<&CreateUserRequest::m_password> {
                .label = "m_password.length()", .print = Print::Size, .sensitive = true},
            Field<&CreateUserRequest::m_userProperties> {.label = "m_userProperties.toString()",
                                                         .print = Print::ToString,
                                                         .presence = whenCountAtLeast(4)},
        };
    }
};

} // namespace client_server_protocol
