#pragma once

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of mailing a verification code; one signed byte on the wire.
class SendEmailAddressVerificationCodeError
{
public:
    enum Value : qint8 {
        NoError = 0,
        UserSelfRegistrationDisabled = 1,
        EmailAddressVerificationDisabled = 2,
        UsernameIsAlreadyInUse = 3,
        EmailAddressIsAlreadyInUse = 4,
        InvalidSmtpServerOptions = 5,
        EmailSendingError = 6,
        TimedOut = 7,
        UnspecifiedError = 8,
    };

    constexpr SendEmailAddressVerificationCodeError(Value value = NoError)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // UnspecifiedError.
    static SendEmailAddressVerificationCodeError fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const SendEmailAddressVerificationCodeError &other) const = default;

private:
    Value m_value;
};

} // namespace client_server_protocol
