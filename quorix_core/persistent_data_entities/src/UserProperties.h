#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "GlobalPermissions.h"

// A user's profile fields and per-user settings, stored as a property-map
// blob keyed by UserPropertyKey.
class UserProperties
{
public:
    UserProperties() = default;

    // Bytes that are no property map give the default value.
    static UserProperties fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    QString toString() const;

    // The first address, or an empty text when there is none.
    const QString &firstEmailAddress() const;
    // Replaces every address by this one, even when it is empty.
    void setEmailAddress(const QString &emailAddress);

    const QString &title() const { return m_title; }
    const QString &firstName() const { return m_firstName; }
    const QString &middleName() const { return m_middleName; }
    const QString &lastName() const { return m_lastName; }
    const QString &nickname() const { return m_nickname; }
    const QDate &dateOfBirth() const { return m_dateOfBirth; }
    const QString &jobTitle() const { return m_jobTitle; }
    const QString &jobDepartment() const { return m_jobDepartment; }
    const QString &jobDescription() const { return m_jobDescription; }
    const QStringList &phoneNumbers() const { return m_phoneNumbers; }
    const QStringList &emailAddresses() const { return m_emailAddresses; }
    const QStringList &socialProfileUrls() const { return m_socialProfileUrls; }
    const QStringList &postalAddresses() const { return m_postalAddresses; }
    const GlobalPermissions &personalGlobalPermissions() const
    {
        return m_personalGlobalPermissions;
    }
    bool isUserForcedToChangeItsPassword() const { return m_isUserForcedToChangeItsPassword; }
    bool isUserFromDirectoryServer() const { return m_isUserFromDirectoryServer; }

    void setTitle(const QString &value) { m_title = value; }
    void setFirstName(const QString &value) { m_firstName = value; }
    void setMiddleName(const QString &value) { m_middleName = value; }
    void setLastName(const QString &value) { m_lastName = value; }
    void setNickname(const QString &value) { m_nickname = value; }
    void setDateOfBirth(const QDate &value) { m_dateOfBirth = value; }
    void setJobTitle(const QString &value) { m_jobTitle = value; }
    void setJobDepartment(const QString &value) { m_jobDepartment = value; }
    void setJobDescription(const QString &value) { m_jobDescription = value; }
    void setPhoneNumbers(const QStringList &value) { m_phoneNumbers = value; }
    void setEmailAddresses(const QStringList &value) { m_emailAddresses = value; }
    void setSocialProfileUrls(const QStringList &value) { m_socialProfileUrls = value; }
    void setPostalAddresses(const QStringList &value) { m_postalAddresses = value; }
    void setPersonalGlobalPermissions(const GlobalPermissions &value)
    {
        m_personalGlobalPermissions = value;
    }
    void setIsUserForcedToChangeItsPassword(bool value)
    {
        m_isUserForcedToChangeItsPassword = value;
    }
    void setIsUserFromDirectoryServer(bool value) { m_isUserFromDirectoryServer = value; }

    bool operator==(const UserProperties &other) const;
    bool operator!=(const UserProperties &other) const { return !(*this == other); }

private:
    QString m_title;
    QString m_firstName;
    QString m_middleName;
    QString m_lastName;
    QString m_nickname;
    QDate m_dateOfBirth;
    QString m_jobTitle;
    QString m_jobDepartment;
    QString m_jobDescription;
    QStringList m_phoneNumbers;
    QStringList m_emailAddresses;
    QStringList m_socialProfileUrls;
    QStringList m_postalAddresses;
    GlobalPermissions m_personalGlobalPermissions;
    bool m_isUserForcedToChangeItsPassword = false;
    bool m_isUserFromDirectoryServer = false;
};
