#include "UserPropertyKey.h"

#include <QDebug>

UserPropertyKey UserPropertyKey::fromInt(int value)
{
    switch (value) {
    case Undefined:
        return Undefined;
    case Title:
        return Title;
    case FirstName:
        return FirstName;
    case MiddleName:
        return MiddleName;
    case LastName:
        return LastName;
    case Nickname:
        return Nickname;
    case DateOfBirth:
        return DateOfBirth;
    case JobTitle:
        return JobTitle;
    case JobDepartment:
        return JobDepartment;
    case JobDescription:
        return JobDescription;
    case PhoneNumbers:
        return PhoneNumbers;
    case EmailAddresses:
        return EmailAddresses;
    case SocialProfileUrls:
        return SocialProfileUrls;
    case PostalAddresses:
        return PostalAddresses;
    case PersonalGlobalPermissions:
        return PersonalGlobalPermissions;
    case IsUserForcedToChangeItsPassword:
        return IsUserForcedToChangeItsPassword;
    case IsUserFromDirectoryServer:
        return IsUserFromDirectoryServer;
    case UserAvatar:
        return UserAvatar;
    default:
        break;
    }
    qCritical() << "Unexpected intValue:" << value;
    return Undefined;
}

QList<UserPropertyKey> UserPropertyKey::values()
{
    static const QList<UserPropertyKey> all = {
        Undefined,
        Title,
        FirstName,
        MiddleName,
        LastName,
        Nickname,
        DateOfBirth,
        JobTitle,
        JobDepartment,
        JobDescription,
        PhoneNumbers,
        EmailAddresses,
        SocialProfileUrls,
        PostalAddresses,
        PersonalGlobalPermissions,
        IsUserForcedToChangeItsPassword,
        IsUserFromDirectoryServer,
        UserAvatar,
    };
    return all;
}

QString UserPropertyKey::name() const
{
    switch (m_value) {
    case Undefined:
        return QStringLiteral("Undefined");
    case Title:
        return QStringLiteral("Title");
    case FirstName:
        return QStringLiteral("FirstName");
    case MiddleName:
        return QStringLiteral("MiddleName");
    case LastName:
        return QStringLiteral("LastName");
    case Nickname:
        return QStringLiteral("Nickname");
    case DateOfBirth:
        return QStringLiteral("DateOfBirth");
    case JobTitle:
        return QStringLiteral("JobTitle");
    case JobDepartment:
        return QStringLiteral("JobDepartment");
    case JobDescription:
        return QStringLiteral("JobDescription");
    case PhoneNumbers:
        return QStringLiteral("PhoneNumbers");
    case EmailAddresses:
        return QStringLiteral("EmailAddresses");
    case SocialProfileUrls:
        return QStringLiteral("SocialProfileUrls");
    case PostalAddresses:
        return QStringLiteral("PostalAddresses");
    case PersonalGlobalPermissions:
        return QStringLiteral("PersonalGlobalPermissions");
    case IsUserForcedToChangeItsPassword:
        return QStringLiteral("IsUserForcedToChangeItsPassword");
    case IsUserFromDirectoryServer:
        return QStringLiteral("IsUserFromDirectoryServer");
    case UserAvatar:
        return QStringLiteral("UserAvatar");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
