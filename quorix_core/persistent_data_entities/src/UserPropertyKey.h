#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The fields of a user's profile: the keys of the user properties blob and of
// the directory field mapping.
// The numbers are what the database, the entity blobs and the protocol carry.
class UserPropertyKey
{
public:
    enum Value : qint8 {
        Undefined = 0,
        Title = 1,
        FirstName = 2,
        MiddleName = 3,
        LastName = 4,
        Nickname = 5,
        DateOfBirth = 6,
        JobTitle = 7,
        JobDepartment = 8,
        JobDescription = 9,
        PhoneNumbers = 10,
        EmailAddresses = 11,
        SocialProfileUrls = 12,
        PostalAddresses = 13,
        PersonalGlobalPermissions = 14,
        IsUserForcedToChangeItsPassword = 15,
        IsUserFromDirectoryServer = 16,
        UserAvatar = 17,
    };

    // Default-constructed values are Undefined, the member a number outside the
    // table reads as.
    constexpr UserPropertyKey(Value value = Undefined)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Undefined.
    static UserPropertyKey fromInt(int value);
    // Every member in ascending order of number.
    static QList<UserPropertyKey> values();
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const UserPropertyKey &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const UserPropertyKey &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const UserPropertyKey &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(UserPropertyKey key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}
