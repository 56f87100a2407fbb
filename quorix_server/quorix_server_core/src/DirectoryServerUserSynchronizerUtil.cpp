/*
 * Turns one directory record into one local user and the user's picture. sync() checks the name,
 * creates or updates the user and then brings the picture in line; the picture step comes last
 * because it looks the user up by name for an id that a new user gets only on creation. Mapped
 * attributes are laid over the stored properties, and user and picture are written only where they
 * differ, so repeated runs over an unchanged record store nothing. The optional picture digests
 * carry knowledge from one run to the next, while the object itself serves a single record.
 */
#include "DirectoryServerUserSynchronizerUtil.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>

#include "DirectoryServerOptions.h"
#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"
#include "UserPropertyKey.h"
#include "impl/DirectoryServerPictureDigests.h"
#include "input_validators/UserNameInputValidator.h"

namespace {

// The directory's generalized time and plain dates start with eight digits;
// read as "yyyyMMdd" without the general format parser, which costs more
// than the rest of a record.
bool readEightDigitDate(const QString &text, QDate *date)
{
    // On false the caller's date is left as it was; it is assigned only after all eight digits
    // have been read.
    if (text.size() < 8)
        return false;
    int fields[3] = {0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        // Positions 0 to 3 fill the year, 4 and 5 the month, 6 and 7 the day: "19840229120000Z"
        // gives 1984, 2 and 29, and the rest of the text is ignored.
        int &field = fields[i < 4 ? 0 : i < 6 ? 1 : 2];
        field = field * 10 + (c.unicode() - '0');
    }
    *date = QDate(fields[0], fields[1], fields[2]);
    // True means eight digits were read, not that they form a date: "20231345" gives an invalid
    // QDate and still true, which spares the caller a slower parse of the same digits.
    return true;
}

// Tries the formats in turn and returns an invalid date when none fits, as for an empty text.
QDate dateFromDirectory(const QString &text)
{
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::RFC2822Date);
    // The digit reader writes straight into date, so the format parser runs only when the first
    // eight characters are not all plain digits.
    if (!date.isValid() && !readEightDigitDate(text, &date))
        date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    return date;
}

} // namespace

using quorix_server_core_impl::DirectoryServerPictureDigests;

// For a single record outside a run: the options are read here, and without digests the picture is
// compared byte by byte.
DirectoryServerUserSynchronizerUtil::DirectoryServerUserSynchronizerUtil(
    Engine *engine, const QString &userName, const QString &passwordHash,
    const QList<LdapAttribute> &attributes)
    : DirectoryServerUserSynchronizerUtil(engine,
                                          engine->serverPropertyEngine()->directoryServerOptions(),
                                          nullptr, userName, passwordHash, attributes)
{ }

// The engine and the digests are only borrowed and must outlive this object; options, name, hash
// and attributes are copies.
DirectoryServerUserSynchronizerUtil::DirectoryServerUserSynchronizerUtil(
    Engine *engine, const DirectoryServerOptions &options,
    quorix_server_core_impl::DirectoryServerPictureDigests *pictureDigests, const QString &userName,
    const QString &passwordHash, const QList<LdapAttribute> &attributes)
    : m_engine(engine)
    , m_options(options)
    , m_pictureDigests(pictureDigests)
    , m_userName(userName)
    , m_passwordHash(passwordHash)
    , m_attributes(attributes)
{ }

bool DirectoryServerUserSynchronizerUtil::sync()
{
    if (!UserNameInputValidator().validate(m_userName).isAcceptable()) {
        qWarning().noquote() << "Can't synchronize User from Directory Server due to unsupported "
                                "Quorix user name (validation failure), userName: "
                + m_userName;
        return false;
    }
    createOrUpdateUser();
    syncUserPicture();
    // True means that the name was accepted, also when nothing had to be written.
    return true;
}

QStringList DirectoryServerUserSynchronizerUtil::requestedAttributeNames(Engine *engine)
{
    const DirectoryServerOptions options = engine->serverPropertyEngine()->directoryServerOptions();
    QStringList names {options.attrNameForUserAuth()};
    // Walks the key numbers and drops keys without a mapping. A mapped key outside this range
    // would not be asked for, and its attribute would look absent from every record.
    for (int key = UserPropertyKey::Undefined; key <= UserPropertyKey::UserAvatar; ++key) {
        const QString name = options.fieldMapping().attributeName(UserPropertyKey::fromInt(key));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void DirectoryServerUserSynchronizerUtil::createOrUpdateUser()
{
    UserEngine *users = m_engine->userEngine();
    const User user = users->findUserByUserName(m_userName);
    const qint64 nowUtcMillis = QDateTime::currentMSecsSinceEpoch();
    if (user.isNull()) {
        qInfo().noquote() << "Creating User from Directory Server, userName: " + m_userName;
        UserProperties properties = userPropertiesFromDirectory(UserProperties());
        // The mark is set only on creation. A local account that already has this name gets its
        // profile updated but stays unmarked, so the synchronizer does not suspend it for missing
        // in the directory.
        properties.setIsUserFromDirectoryServer(true);
        users->createUser(User(users->nextUserId(), m_userName, m_passwordHash, UserStatus::Active,
                               false, properties, nowUtcMillis, nowUtcMillis));
        return;
    }
    const UserProperties properties = userPropertiesFromDirectory(user.properties());
    // Skips the write for an unchanged record. EngineEventHandler answers a user update with a
    // data sync for all users, which would otherwise come with every run.
    if (m_passwordHash == user.passwordHash() && properties == user.properties())
        return;
    // Status, admin right and creation time stay as stored; the record has no say in them, so a
    // suspended user remains suspended.
    users->updateUser(User(user.userId(), user.userName(), m_passwordHash, user.status(),
                           user.isAdmin(), properties, user.createdUtcMillis(), nowUtcMillis));
}

void DirectoryServerUserSynchronizerUtil::syncUserPicture()
{
    const QString avatarAttribute
        = m_options.fieldMapping().attributeName(UserPropertyKey::UserAvatar);
    // Without a mapping the directory does not rule over pictures, and one set locally stays.
    if (avatarAttribute.isEmpty())
        return;
    const User user = m_engine->userEngine()->findUserByUserName(m_userName);
    if (user.isNull())
        return;
    const LdapAttribute attribute = findAttribute(avatarAttribute);
    // A record without the attribute, or with no value in it, means no picture, and a stored one
    // is deleted below.
    const QByteArray bytes
        = attribute.values().isEmpty() ? QByteArray() : attribute.values().first();
    QByteArray digest;
    // Null when the run has no digests or none could be made for these bytes; the method then
    // falls back to the full comparison.
    DirectoryServerPictureDigests *const digests
        = m_pictureDigests && DirectoryServerPictureDigests::digest(bytes, &digest)
        ? m_pictureDigests
        : nullptr;
    if (digests) {
        QByteArray storedDigest;
        // The directory still holds the bytes handled earlier, so the stored picture need not be
        // loaded.
        if (digests->find(user.userId(), &storedDigest) && storedDigest == digest)
            return;
    }
    UserPictureEngine *pictures = m_engine->userPictureEngine();
    // Taken before the stored picture is read. Taken later, it would hide a change made by someone
    // else between the read and the count.
    const quint64 changeCountBefore = digests ? digests->changeCount() : 0;
    const UserPicture current = pictures->findUserPictureByUserId(user.userId());
    quint64 changes = 0;
    if (!bytes.isEmpty()) {
        if (current.isNull() || current.imageData() != bytes) {
            const qint64 nowUtcMillis = QDateTime::currentMSecsSinceEpoch();
            pictures->setUserPicture(UserPicture(user.userId(), bytes, UserPictureProperties(),
                                                 nowUtcMillis, nowUtcMillis));
            changes = 1;
        }
    } else if (!current.isNull()) {
        // Deleting always announces a change; a user who has no picture
        // must not be told of one on every run.
        pictures->deleteUserPicture(user.userId());
        changes = 1;
    }
    // Remembered even with no change made, so that a picture found equal by the full comparison
    // can be skipped next time.
    if (digests)
        digests->remember(user.userId(), digest, changeCountBefore, changes);
}

UserProperties
DirectoryServerUserSynchronizerUtil::userPropertiesFromDirectory(const UserProperties &base) const
{
    // Starting from the base keeps the fields without a mapping, and the directory mark, as they
    // were.
    UserProperties properties = base;
    for (int number = UserPropertyKey::Title; number <= UserPropertyKey::PostalAddresses;
         ++number) {
        const UserPropertyKey key = UserPropertyKey::fromInt(number);
        const QString attributeName = m_options.fieldMapping().attributeName(key);
        if (attributeName.isEmpty())
            continue;
        const QStringList values = findAttribute(attributeName).toStringList();
        // A mapped attribute that the record lacks yields an empty list and an empty first value,
        // and these are stored too: a job title removed from the directory is cleared here as
        // well. Single fields take the first value; phone numbers, profile URLs and postal
        // addresses take the whole list.
        const QString first = values.isEmpty() ? QString() : values.first();
        switch (key.value()) {
        case UserPropertyKey::Title:
            properties.setTitle(first);
            break;
        case UserPropertyKey::FirstName:
            properties.setFirstName(first);
            break;
        case UserPropertyKey::MiddleName:
            properties.setMiddleName(first);
            break;
        case UserPropertyKey::LastName:
            properties.setLastName(first);
            break;
        case UserPropertyKey::Nickname:
            properties.setNickname(first);
            break;
        case UserPropertyKey::DateOfBirth:
            properties.setDateOfBirth(dateFromDirectory(first));
            break;
        case UserPropertyKey::JobTitle:
            properties.setJobTitle(first);
            break;
        case UserPropertyKey::JobDepartment:
            properties.setJobDepartment(first);
            break;
        case UserPropertyKey::JobDescription:
            properties.setJobDescription(first);
            break;
        case UserPropertyKey::PhoneNumbers:
            properties.setPhoneNumbers(values);
            break;
        case UserPropertyKey::EmailAddresses:
            // Only the first address is kept, although the key speaks of several.
            properties.setEmailAddress(first);
            break;
        case UserPropertyKey::SocialProfileUrls:
            properties.setSocialProfileUrls(values);
            break;
        case UserPropertyKey::PostalAddresses:
            properties.setPostalAddresses(values);
            break;
        default:
            break;
        }
    }
    return properties;
}

// The first attribute of that type wins. When there is none, the result has no values, which
// callers handle as an empty field.
LdapAttribute DirectoryServerUserSynchronizerUtil::findAttribute(const QString &type) const
{
    for (const LdapAttribute &attribute : m_attributes) {
        if (attribute.type() == type)
            return attribute;
    }
    return LdapAttribute();
}
