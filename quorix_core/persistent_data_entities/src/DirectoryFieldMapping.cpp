/*
 * Holds a directory attribute name for each mappable profile key and converts that table to and
 * from bytes. The list of mappable keys drives everything: the constructor seeds the map from it,
 * and reading drops pairs whose key is not in it. Both the default mapping and a mapping read from
 * bytes therefore start from the seeded map and only overwrite names.
 */
#include "DirectoryFieldMapping.h"

#include <QDebug>

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

DirectoryFieldMapping::DirectoryFieldMapping()
{
    for (UserPropertyKey key : mappableUserPropertyKeys()) {
        m_map.insert(key, QString());
    }
}

DirectoryFieldMapping DirectoryFieldMapping::defaultMapping()
{
    // Ten of the fourteen keys get a name; Title, DateOfBirth, JobDescription and
    // SocialProfileUrls keep the empty one from the constructor.
    DirectoryFieldMapping mapping;
    mapping.m_map[UserPropertyKey::FirstName] = QStringLiteral("givenName");
    mapping.m_map[UserPropertyKey::MiddleName] = QStringLiteral("initials");
    mapping.m_map[UserPropertyKey::LastName] = QStringLiteral("sn");
    mapping.m_map[UserPropertyKey::Nickname] = QStringLiteral("displayName");
    mapping.m_map[UserPropertyKey::JobTitle] = QStringLiteral("title");
    mapping.m_map[UserPropertyKey::JobDepartment] = QStringLiteral("department");
    mapping.m_map[UserPropertyKey::PhoneNumbers] = QStringLiteral("telephoneNumber");
    mapping.m_map[UserPropertyKey::EmailAddresses] = QStringLiteral("mail");
    mapping.m_map[UserPropertyKey::PostalAddresses] = QStringLiteral("streetAddress");
    mapping.m_map[UserPropertyKey::UserAvatar] = QStringLiteral("thumbnailPhoto");
    return mapping;
}

const QList<UserPropertyKey> &DirectoryFieldMapping::mappableUserPropertyKeys()
{
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference.
    static const QList<UserPropertyKey> keys {
        UserPropertyKey::FirstName,         UserPropertyKey::MiddleName,
        UserPropertyKey::LastName,          UserPropertyKey::Title,
        UserPropertyKey::UserAvatar,        UserPropertyKey::Nickname,
        UserPropertyKey::DateOfBirth,       UserPropertyKey::JobTitle,
        UserPropertyKey::JobDepartment,     UserPropertyKey::JobDescription,
        UserPropertyKey::PhoneNumbers,      UserPropertyKey::EmailAddresses,
        UserPropertyKey::SocialProfileUrls, UserPropertyKey::PostalAddresses,
    };
    return keys;
}

bool DirectoryFieldMapping::isMappable(UserPropertyKey key)
{
    return mappableUserPropertyKeys().contains(key);
}

QString DirectoryFieldMapping::attributeName(UserPropertyKey key) const
{
    // Uses value() and not operator[], so a lookup never adds a key; an unmappable key and an
    // unfilled one both give an empty name.
    return m_map.value(key);
}

QByteArray DirectoryFieldMapping::toByteArray() const
{
    ArgList args;
    // Plain (Int16 key, String name) pairs with no count in front: the reader goes on until the
    // bytes end. Unfilled keys are written too.
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) {
        args.addInt16(qint16(it.key().value()));
        args.addString(it.value());
    }
    return args.toByteArray();
}

DirectoryFieldMapping DirectoryFieldMapping::fromByteArray(const QByteArray &bytes)
{
    DirectoryFieldMapping mapping;
    ArgReader reader(bytes);
    while (reader.hasNext()) {
        const UserPropertyKey key = UserPropertyKey::fromInt(reader.readInt16());
        // Read before the key is judged, so that skipping an unmappable key leaves the reader at
        // the start of the next pair.
        const QString name = reader.readString();
        if (reader.hasError()) {
            break;
        }
        // A stored mapping must never let directory data set a user's rights
        // or account flags during synchronisation.
        if (!isMappable(key)) {
            qWarning() << "Ignored unmappable key:" << key.name();
            continue;
        }
        // Replaces the seeded empty name; if a key occurs twice, the later name wins.
        mapping.m_map.insert(key, name);
    }
    // One damaged pair discards the pairs already read as well; the result is the all-empty
    // mapping, not defaultMapping().
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return DirectoryFieldMapping();
    }
    return mapping;
}

QString DirectoryFieldMapping::toString() const
{
    QString text = QStringLiteral("DirectoryFieldMapping[");
    bool first = true;
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) {
        if (!first) {
            text += QLatin1String(", ");
        }
        first = false;
        text += it.key().name();
        text += QLatin1Char('=');
        text += it.value();
    }
    text += QLatin1Char(']');
    return text;
}
