/*
 * Maps the outcome of mailing a verification code between its number and its enumerator, and gives
 * the enumerator's name for printing. Both switches list the enumerators one by one, so a new
 * outcome has to be added to each of them. Without a case in fromInt, a valid new number would be
 * read as UnspecifiedError.
 */
#include "SendEmailAddressVerificationCodeError.h"

#include <QDebug>

namespace client_server_protocol {

SendEmailAddressVerificationCodeError SendEmailAddressVerificationCodeError::fromInt(int value)
{
    switch (value) {
    case NoError:
        return NoError;
    case UserSelfRegistrationDisabled:
        return UserSelfRegistrationDisabled;
    case EmailAddressVerificationDisabled:
        return EmailAddressVerificationDisabled;
    case UsernameIsAlreadyInUse:
        return UsernameIsAlreadyInUse;
    case EmailAddressIsAlreadyInUse:
        return EmailAddressIsAlreadyInUse;
    case InvalidSmtpServerOptions:
        return InvalidSmtpServerOptions;
    case EmailSendingError:
        return EmailSendingError;
    case TimedOut:
        return TimedOut;
    case UnspecifiedError:
        return UnspecifiedError;
    default:
        break;
    }
    // 6 is returned as EmailSendingError before this point, while 9 or -1 is logged here. The
    // fallback is a failure, so an unknown outcome is not taken for a mailed code.
    qCritical() << "Unhandled case:" << value;
    return UnspecifiedError;
}

QString SendEmailAddressVerificationCodeError::name() const
{
    switch (m_value) {
    case NoError:
        return QStringLiteral("NoError");
    case UserSelfRegistrationDisabled:
        return QStringLiteral("UserSelfRegistrationDisabled");
    case EmailAddressVerificationDisabled:
        return QStringLiteral("EmailAddressVerificationDisabled");
    case UsernameIsAlreadyInUse:
        return QStringLiteral("UsernameIsAlreadyInUse");
    case EmailAddressIsAlreadyInUse:
        return QStringLiteral("EmailAddressIsAlreadyInUse");
    case InvalidSmtpServerOptions:
        return QStringLiteral("InvalidSmtpServerOptions");
    case EmailSendingError:
        return QStringLiteral("EmailSendingError");
    case TimedOut:
        return QStringLiteral("TimedOut");
    case UnspecifiedError:
        return QStringLiteral("UnspecifiedError");
    }
    // int() makes the log show a number, since the enum's underlying type is a signed char.
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}

} // namespace client_server_protocol
