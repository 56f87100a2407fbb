#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The outcome of a login. 7 is no member.
class LoginResponseStatus
{
public:
    enum Value : qint8 {
        Success = 0,
        NoSuchUserError = 1,
        InvalidPasswordError = 2,
        UnknownError = 3,
        AccountIsNotActiveError = 4,
        DirectoryServerInvalidCredentialsError = 5,
        DirectoryServerUnavailableError = 6,
        DirectoryServerMisconfigurationError = 8,
        DirectoryServerDuplicateUsersError = 9,
        DirectoryServerUserSearchError = 10,
        DirectoryServerUnsupportedUserNameError = 11,
    };

    // Default-constructed values are UnknownError, the status of a failed or
    // refused login.
    constexpr LoginResponseStatus(Value value = UnknownError)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // UnknownError.
    static LoginResponseStatus fromInt(int value);
    static QList<LoginResponseStatus> values();
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const LoginResponseStatus &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const LoginResponseStatus &other) const
    {
        return m_value != other.m_value;
    }

private:
    Value m_value;
};
