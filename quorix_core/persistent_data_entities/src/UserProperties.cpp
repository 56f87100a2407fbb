#include "UserProperties.h"

#include "UserPropertyKey.h"
#include "prime/ToStringBuilder.h"
#include "serialization/ArgMap.h"

namespace {

// Stored in place of a null or invalid date of birth.
constexpr qint32 kNullJulianDay = -1;

qint16 key(UserPropertyKey::Value value)
{
    return qint16(value);
}

QString listText(const QStringList &list)
{
    return QLatin1Char('{') + list.join(QLatin1String(", ")) + QLatin1Char('}');
}

} // namespace

UserProperties UserProperties::fromByteArray(const QByteArray &bytes)
{
    UserProperties result;
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map)) {
        return result;
    }
    const QString noText;
    const QStringList noList;
    result.m_title = map.value(key(UserPropertyKey::Title), noText);
    result.m_firstName = map.value(key(UserPropertyKey::FirstName), noText);
    result.m_middleName = map.value(key(UserPropertyKey::MiddleName), noText);
    result.m_lastName = map.value(key(UserPropertyKey::LastName), noText);
    result.m_nickname = map.value(key(UserPropertyKey::Nickname), noText);
    const qint32 julianDay = map.value(key(UserPropertyKey::DateOfBirth), kNullJulianDay);
    if (julianDay != kNullJulianDay) {
        result.m_dateOfBirth = QDate::fromJulianDay(julianDay);
    }
    result.m_jobTitle = map.value(key(UserPropertyKey::JobTitle), noText);
    result.m_jobDepartment = map.value(key(UserPropertyKey::JobDepartment), noText);
    result.m_jobDescription = map.value(key(UserPropertyKey::JobDescription), noText);
    result.m_phoneNumbers = map.value(key(UserPropertyKey::PhoneNumbers), noList);
    result.m_emailAddresses = map.value(key(UserPropertyKey::EmailAddresses), noList);
    result.m_socialProfileUrls = map.value(key(UserPropertyKey::SocialProfileUrls), noList);
    result.m_postalAddresses = map.value(key(UserPropertyKey::PostalAddresses), noList);
    // The nested record is read where it lies, while the map holds its bytes.
    result.m_personalGlobalPermissions = GlobalPermissions::fromByteArray(
        map.byteArrayValueInPlace(key(UserPropertyKey::PersonalGlobalPermissions)));
    result.m_isUserForcedToChangeItsPassword
        = map.value(key(UserPropertyKey::IsUserForcedToChangeItsPassword), false);
    result.m_isUserFromDirectoryServer
        = map.value(key(UserPropertyKey::IsUserFromDirectoryServer), false);
    return result;
}

QByteArray UserProperties::toByteArray() const
{
    ArgMap map;
    map.setValue(key(UserPropertyKey::Title), m_title);
    map.setValue(key(UserPropertyKey::FirstName), m_firstName);
    map.setValue(key(UserPropertyKey::MiddleName), m_middleName);
    map.setValue(key(UserPropertyKey::LastName), m_lastName);
    map.setValue(key(UserPropertyKey::Nickname), m_nickname);
    const qint32 julianDay
        = m_dateOfBirth.isValid() ? qint32(m_dateOfBirth.toJulianDay()) : kNullJulianDay;
    map.setValue(key(UserPropertyKey::DateOfBirth), julianDay);
    map.setValue(key(UserPropertyKey::JobTitle), m_jobTitle);
    map.setValue(key(UserPropertyKey::JobDepartment), m_jobDepartment);
    map.setValue(key(UserPropertyKey::JobDescription), m_jobDescription);
    map.setValue(key(UserPropertyKey::PhoneNumbers), m_phoneNumbers);
    map.setValue(key(UserPropertyKey::EmailAddresses), m_emailAddresses);
    map.setValue(key(UserPropertyKey::SocialProfileUrls), m_socialProfileUrls);
    map.setValue(key(UserPropertyKey::PostalAddresses), m_postalAddresses);
    map.setValue(key(UserPropertyKey::PersonalGlobalPermissions),
                 m_personalGlobalPermissions.toByteArray());
    map.setValue(key(UserPropertyKey::IsUserForcedToChangeItsPassword),
                 m_isUserForcedToChangeItsPassword);
    map.setValue(key(UserPropertyKey::IsUserFromDirectoryServer), m_isUserFromDirectoryServer);
    return map.toByteArray();
}

QString UserProperties::toString() const
{
    ToStringBuilder builder(QStringLiteral("UserProperties"));
    builder.add(QStringLiteral("m_title"), m_title);
    builder.add(QStringLiteral("m_firstName"), m_firstName);
    builder.add(QStringLiteral("m_middleName"), m_middleName);
    builder.add(QStringLiteral("m_lastName"), m_lastName);
    builder.add(QStringLiteral("m_nickname"), m_nickname);
    builder.add(QStringLiteral("m_dateOfBirth.toString()"), m_dateOfBirth.toString(Qt::TextDate));
    builder.add(QStringLiteral("m_jobTitle"), m_jobTitle);
    builder.add(QStringLiteral("m_jobDepartment"), m_jobDepartment);
    builder.add(QStringLiteral("m_jobDescription"), m_jobDescription);
    builder.add(QStringLiteral("m_phoneNumbers"), listText(m_phoneNumbers));
    builder.add(QStringLiteral("m_emailAddresses"), listText(m_emailAddresses));
    builder.add(QStringLiteral("m_socialProfileUrls"), listText(m_socialProfileUrls));
    builder.add(QStringLiteral("m_postalAddresses"), listText(m_postalAddresses));
    builder.add(QStringLiteral("m_personalGlobalPermissions.toString()"),
                m_personalGlobalPermissions.toString());
    builder.add(QStringLiteral("m_isUserForcedToChangeItsPassword"),
                m_isUserForcedToChangeItsPassword);
    builder.add(QStringLiteral("m_isUserFromDirectoryServer"), m_isUserFromDirectoryServer);
    return builder.toString();
}

const QString &UserProperties::firstEmailAddress() const
{
    static const QString empty;
    return m_emailAddresses.isEmpty() ? empty : m_emailAddresses.first();
}

void UserProperties::setEmailAddress(const QString &emailAddress)
{
    m_emailAddresses = QStringList {emailAddress};
}

bool UserProperties::operator==(const UserProperties &other) const
{
    return m_title == other.m_title && m_firstName == other.m_firstName
        && m_middleName == other.m_middleName && m_lastName == other.m_lastName
        && m_nickname == other.m_nickname && m_dateOfBirth == other.m_dateOfBirth
        && m_jobTitle == other.m_jobTitle && m_jobDepartment == other.m_jobDepartment
        && m_jobDescription == other.m_jobDescription && m_phoneNumbers == other.m_phoneNumbers
        && m_emailAddresses == other.m_emailAddresses
        && m_socialProfileUrls == other.m_socialProfileUrls
        && m_postalAddresses == other.m_postalAddresses
        && m_personalGlobalPermissions == other.m_personalGlobalPermissions
        && m_isUserForcedToChangeItsPassword == other.m_isUserForcedToChangeItsPassword
        && m_isUserFromDirectoryServer == other.m_isUserFromDirectoryServer;
}
