#include "UserSelfRegistrationError.h"

#include <QDebug>

namespace client_server_protocol {

UserSelfRegistrationError UserSelfRegistrationError::fromInt(int value)
{
    switch (value) {
    case NoError:
        return NoError;
    case UserSelfRegistrationDisabled:
        return UserSelfRegistrationDisabled;
    case InvalidUserName:
        return InvalidUserName;
    case InvalidPassword:
        return InvalidPassword;
    case EmailAddressVerificationFailed:
        return EmailAddressVerificationFailed;
    case CannotCreateUserInDatabase:
        return CannotCreateUserInDatabase;
    case UnspecifiedError:
        return UnspecifiedError;
    default:
        break;
    }
    qCritical() << "Unhandled case:" << value;
    return UnspecifiedError;
}

QString UserSelfRegistrationError::name() const
{
    switch (m_value) {
    case NoError:
        return QStringLiteral("NoError");
    case UserSelfRegistrationDisabled:
        return QStringLiteral("UserSelfRegistrationDisabled");
    case InvalidUserName:
        return QStringLiteral("InvalidUserName");
    case InvalidPassword:
        return QStringLiteral("InvalidPassword");
    case EmailAddressVerificationFailed:
        return QStringLiteral("EmailAddressVerificationFailed");
    case CannotCreateUserInDatabase:
        return QStringLiteral("CannotCreateUserInDatabase");
    case UnspecifiedError:
        return QStringLiteral("UnspecifiedError");
    }
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}

} // namespace client_server_protocol
