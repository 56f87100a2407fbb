#pragma once

#include <QString>

namespace network_message_processor_impl {

// One code mailed to an address for a user name, waiting to be checked.
class EmailAddressVerificationData
{
public:
    EmailAddressVerificationData() = default;
    EmailAddressVerificationData(const QString &userName, const QString &emailAddress,
                                 const QString &verificationCode, qint64 createdUtcMillis);

    bool isNull() const { return m_isNull; }
    const QString &userName() const { return m_userName; }
    const QString &emailAddress() const { return m_emailAddress; }
    const QString &verificationCode() const { return m_verificationCode; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }

    // True for an entry whose three texts equal these exactly.
    bool matches(const QString &userName, const QString &emailAddress,
                 const QString &verificationCode) const;

private:
    bool m_isNull = true;
    QString m_userName;
    QString m_emailAddress;
    QString m_verificationCode;
    qint64 m_createdUtcMillis = 0;
};

} // namespace network_message_processor_impl
