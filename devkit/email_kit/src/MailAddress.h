#pragma once

#include <QString>

// One sender or recipient: the bare address and an optional display name.
class MailAddress
{
public:
    MailAddress() = default;
    MailAddress(const QString &address, const QString &displayName = QString());

    const QString &address() const { return m_address; }
    const QString &displayName() const { return m_displayName; }

    // An address fit for the SMTP envelope: local part and domain around one
    // "@", printable ASCII without blanks, angle brackets or quotes. Anything
    // else could end the command line or smuggle in another one.
    bool isValidAddress() const;
    // The display name holds no CR, LF or NUL (it may be any other text).
    bool isValidDisplayName() const;

private:
    QString m_address;
    QString m_displayName;
};
