#pragma once

#include <QByteArray>
#include <QString>

// Whether users may register themselves, and whether they must verify their
// e-mail address when they do.
class UserSelfRegistrationOptions
{
public:
    UserSelfRegistrationOptions();
    UserSelfRegistrationOptions(bool isUserSelfRegistrationEnabled,
                                bool isEmailVerificationRequired);

    static const UserSelfRegistrationOptions &defaultOptions();

    bool isNull() const { return m_isNull; }
    bool isUserSelfRegistrationEnabled() const { return m_isUserSelfRegistrationEnabled; }
    bool isEmailVerificationRequired() const { return m_isEmailVerificationRequired; }

    bool operator==(const UserSelfRegistrationOptions &other) const = default;

    QByteArray toByteArray() const;
    static UserSelfRegistrationOptions fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    bool m_isNull;
    bool m_isUserSelfRegistrationEnabled;
    bool m_isEmailVerificationRequired;
};
