#include "impl/EmailAddressVerificationData.h"

namespace network_message_processor_impl {

EmailAddressVerificationData::EmailAddressVerificationData(const QString &userName,
                                                           const QString &emailAddress,
                                                           const QString &verificationCode,
                                                           qint64 createdUtcMillis)
    : m_isNull(false)
    , m_userName(userName)
    , m_emailAddress(emailAddress)
    , m_verificationCode(verificationCode)
    , m_createdUtcMillis(createdUtcMillis)
{ }

bool EmailAddressVerificationData::matches(const QString &userName, const QString &emailAddress,
                                           const QString &verificationCode) const
{
    return !m_isNull && m_userName == userName && m_emailAddress == emailAddress
        && m_verificationCode == verificationCode;
}

} // namespace network_message_processor_impl
