#include "UserSelfRegistrationOptions.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

UserSelfRegistrationOptions::UserSelfRegistrationOptions()
    : m_isNull(true)
    , m_isUserSelfRegistrationEnabled(false)
    , m_isEmailVerificationRequired(false)
{ }

UserSelfRegistrationOptions::UserSelfRegistrationOptions(bool isUserSelfRegistrationEnabled,
                                                         bool isEmailVerificationRequired)
    : m_isNull(false)
    , m_isUserSelfRegistrationEnabled(isUserSelfRegistrationEnabled)
    , m_isEmailVerificationRequired(isEmailVerificationRequired)
{ }

const UserSelfRegistrationOptions &UserSelfRegistrationOptions::defaultOptions()
{
    static const UserSelfRegistrationOptions options(false, false);
    return options;
}

QByteArray UserSelfRegistrationOptions::toByteArray() const
{
    ArgList args;
    args.addBool(m_isUserSelfRegistrationEnabled);
    args.addBool(m_isEmailVerificationRequired);
    return args.toByteArray();
}

UserSelfRegistrationOptions UserSelfRegistrationOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    const bool isUserSelfRegistrationEnabled = reader.readBool();
    const bool isEmailVerificationRequired = reader.readBool();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return UserSelfRegistrationOptions();
    }
    return UserSelfRegistrationOptions(isUserSelfRegistrationEnabled, isEmailVerificationRequired);
}

QString UserSelfRegistrationOptions::toString() const
{
    ToStringBuilder b(QStringLiteral("UserSelfRegistrationOptions"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_isUserSelfRegistrationEnabled"), m_isUserSelfRegistrationEnabled);
    b.add(QStringLiteral("m_isEmailVerificationRequired"), m_isEmailVerificationRequired);
    return b.toString();
}
