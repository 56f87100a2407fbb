#pragma once

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of a self-registration; one signed byte on the wire.
class UserSelfRegistrationError
{
public:
    enum Value : qint8 {
        NoError = 0,
        UserSelfRegistrationDisabled = 1,
        InvalidUserName = 2,
        InvalidPassword = 3,
        EmailAddressVerificationFailed = 4,
        CannotCreateUserInDatabase = 5,
        UnspecifiedError = 6,
    };

    constexpr UserSelfRegistrationError(Value value = NoError)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // UnspecifiedError.
    static UserSelfRegistrationError fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const UserSelfRegistrationError &other) const = default;

private:
    Value m_value;
};

} // namespace client_server_protocol
