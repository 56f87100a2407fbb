#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "LogCapture.h"
#include "User.h"
#include "UserList.h"
#include "UserPicture.h"
#include "UserProperties.h"
#include "serialization/ArgMap.h"

namespace {

constexpr PermissionState::Value D = PermissionState::Denied;
constexpr PermissionState::Value G = PermissionState::Granted;
constexpr PermissionState::Value I = PermissionState::Inherited;

UserProperties fullProperties()
{
    UserProperties p;
    p.setTitle(QStringLiteral("Dr"));
    p.setFirstName(QString::fromUtf8("\xc3\x84nn"));
    p.setMiddleName(QStringLiteral("B"));
    p.setLastName(QStringLiteral("Lee"));
    p.setNickname(QStringLiteral("al"));
    p.setDateOfBirth(QDate(2000, 1, 2));
    p.setJobTitle(QStringLiteral("Dev"));
    p.setJobDepartment(QStringLiteral("R&D"));
    p.setJobDescription(QStringLiteral("x"));
    p.setPhoneNumbers({QStringLiteral("1"), QStringLiteral("2")});
    p.setEmailAddresses({QStringLiteral("a@b.c")});
    p.setPostalAddresses({QStringLiteral("P")});
    p.setPersonalGlobalPermissions(GlobalPermissions(D, G, I, D, G, I, G));
    p.setIsUserForcedToChangeItsPassword(true);
    return p;
}

User makeUser(qint64 id, const QString &userName, const QString &firstName = QString(),
              const QString &lastName = QString(), const QString &nickname = QString(),
              const QStringList &emails = {}, bool isAdmin = false)
{
    UserProperties p;
    p.setFirstName(firstName);
    p.setLastName(lastName);
    p.setNickname(nickname);
    p.setEmailAddresses(emails);
    return User(id, userName, User::passwordHash(userName), UserStatus::Active, isAdmin, p,
                1000 + id, 2000 + id);
}

QList<qint64> idsOf(const UserList &users)
{
    return users.userIds();
}

} // namespace

TEST(UserTest, PropertiesGoldenBlobs)
{
    // Laid out by hand from the property-map and item byte forms.
    const QByteArray full = QByteArray::fromHex(
        "04010018070000001a02000000447204020018090000001a04000000c3846e6e04030018060000001a010000"
        "004204040018080000001a030000004c656504050018070000001a02000000616c0406001805000000065a68"
        "250004070018080000001a0300000044657604080018080000001a0300000052264404090018060000001a01"
        "00000078040a00180f0000001b0200000001000000310100000032040b00180e0000001b0100000005000000"
        "6140622e63040c0018050000001b00000000040d00180a0000001b010000000100000050040e00184b000000"
        "184600000004010018020000000200040200180200000002010403001802000000020204040018020000000200"
        "040500180200000002010406001802000000020204070018020000000201040f00180200000001010410001802"
        "0000000100");
    const QByteArray defaults = QByteArray::fromHex(
        "04010018050000001a0000000004020018050000001a0000000004030018050000001a000000000404001805"
        "0000001a0000000004050018050000001a00000000040600180500000006ffffffff04070018050000001a00"
        "00000004080018050000001a0000000004090018050000001a00000000040a0018050000001b00000000040b"
        "0018050000001b00000000040c0018050000001b00000000040d0018050000001b00000000040e00184b0000"
        "001846000000040100180200000002020402001802000000020204030018020000000202040400180200000002"
        "02"
        "040500180200000002020406001802000000020204070018020000000202040f00180200000001000410001802"
        "0000000100");
    struct Case
    {
        const char *name;
        UserProperties value;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"every field set", fullProperties(), full},
        {"defaults", UserProperties(), defaults},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toByteArray().toHex(), c.bytes.toHex());
        EXPECT_EQ(UserProperties::fromByteArray(c.bytes), c.value);
    }
    EXPECT_FALSE(UserProperties::fromByteArray(defaults).dateOfBirth().isValid());
}

TEST(UserTest, PropertiesReadingDefaultsAndOddKeys)
{
    ArgMap onlyTitle;
    onlyTitle.setValue(qint16(1), QStringLiteral("Prof"));
    UserProperties expected;
    expected.setTitle(QStringLiteral("Prof"));
    const UserProperties read = UserProperties::fromByteArray(onlyTitle.toByteArray());
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(read.dateOfBirth().isNull());
    EXPECT_EQ(read.personalGlobalPermissions(), GlobalPermissions());

    ArgMap odd;
    odd.setValue(qint16(2), qint32(5)); // first name of the wrong type
    odd.setValue(qint16(6), qint32(0)); // Julian day 0 is a real date
    odd.setValue(qint16(15), qint8(1)); // flag of the wrong type
    odd.setValue(qint16(17), QStringLiteral("avatar")); // unused key
    odd.setValue(qint16(99), true);
    const UserProperties oddRead = UserProperties::fromByteArray(odd.toByteArray());
    EXPECT_TRUE(oddRead.firstName().isEmpty());
    EXPECT_EQ(oddRead.dateOfBirth(), QDate::fromJulianDay(0));
    EXPECT_TRUE(oddRead.dateOfBirth().isValid());
    EXPECT_FALSE(oddRead.isUserForcedToChangeItsPassword());
    EXPECT_EQ(UserProperties::fromByteArray(oddRead.toByteArray()), oddRead);

    LogCapture log;
    EXPECT_EQ(UserProperties::fromByteArray(QByteArray::fromHex("ff")), UserProperties());
    EXPECT_EQ(UserProperties::fromByteArray(QByteArray::fromHex("0101")), UserProperties());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(UserTest, PropertiesEqualityCoversEveryField)
{
    const UserProperties base = fullProperties();
    QList<UserProperties> variants;
    for (int i = 0; i < 16; ++i) {
        variants.append(base);
    }
    variants[0].setTitle(QStringLiteral("dr"));
    variants[1].setFirstName(QString());
    variants[2].setMiddleName(QString());
    variants[3].setLastName(QString());
    variants[4].setNickname(QString());
    variants[5].setDateOfBirth(QDate());
    variants[6].setJobTitle(QString());
    variants[7].setJobDepartment(QString());
    variants[8].setJobDescription(QString());
    variants[9].setPhoneNumbers({QStringLiteral("2"), QStringLiteral("1")});
    variants[10].setEmailAddresses({});
    variants[11].setSocialProfileUrls({QStringLiteral("u")});
    variants[12].setPostalAddresses({});
    variants[13].setPersonalGlobalPermissions(GlobalPermissions());
    variants[14].setIsUserForcedToChangeItsPassword(false);
    variants[15].setIsUserFromDirectoryServer(true);
    for (int i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(variants.at(i), base);
        EXPECT_EQ(UserProperties::fromByteArray(variants.at(i).toByteArray()), variants.at(i));
    }
}

TEST(UserTest, EmailAddressHelpers)
{
    UserProperties p;
    EXPECT_TRUE(p.firstEmailAddress().isEmpty());
    p.setEmailAddresses({QStringLiteral("a@x"), QStringLiteral("b@x")});
    EXPECT_EQ(p.firstEmailAddress(), QStringLiteral("a@x"));
    p.setEmailAddress(QString());
    EXPECT_EQ(p.emailAddresses(), QStringList {QString()});
    EXPECT_TRUE(p.firstEmailAddress().isEmpty());
}

TEST(UserTest, PasswordHash)
{
    EXPECT_EQ(User::passwordHash(QString()),
              QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_EQ(User::passwordHash(QStringLiteral("abc")),
              QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    // UTF-8 of the text, not Latin-1 or UTF-16.
    EXPECT_EQ(User::passwordHash(QString::fromUtf8("\xc3\xa9")),
              QString::fromLatin1(
                  QCryptographicHash::hash("\xc3\xa9", QCryptographicHash::Sha1).toHex()));
}

TEST(UserTest, DisplayName)
{
    struct Case
    {
        const char *name;
        QString userName, firstName, lastName, nickname, expected;
    };
    const Case cases[] = {
        {"nickname trimmed", "u", "F", "L", "  nick ", "nick"},
        {"blank nickname, names", "u", "Ann", "Lee", "   ", "Ann Lee"},
        {"last name only", "u", "", "Lee", "", "Lee"},
        {"inner blanks kept", "u", "Ann  ", "Lee", "", "Ann   Lee"},
        {"user name untrimmed", " user ", "", "", "  ", " user "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(makeUser(1, c.userName, c.firstName, c.lastName, c.nickname).displayName(),
                  c.expected);
    }
}

TEST(UserTest, DebugTextsHideThePasswordHash)
{
    const User user(7, QStringLiteral("ann"), User::passwordHash(QStringLiteral("secret")),
                    UserStatus::Suspended, true, UserProperties(), 11, 22);
    const QString text = user.toString();
    EXPECT_FALSE(text.contains(User::passwordHash(QStringLiteral("secret"))));
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("User[m_userId=7, m_userName=ann, m_status.name()=Suspended, "
                       "m_isAdmin=true, m_properties=UserProperties[m_title=, ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "m_isUserFromDirectoryServer=false], m_createdUtcMillis=11, m_lastModifiedUtcMillis=22]")));
    EXPECT_EQ(User().toString(), QStringLiteral("User[Null]"));

    EXPECT_EQ(
        fullProperties().toString(),
        QStringLiteral("UserProperties[m_title=Dr, m_firstName=") + QString::fromUtf8("\xc3\x84nn")
            + QStringLiteral(", m_middleName=B, m_lastName=Lee, m_nickname=al, "
                             "m_dateOfBirth=Sun Jan 2 2000, m_jobTitle=Dev, m_jobDepartment=R&D, "
                             "m_jobDescription=x, m_phoneNumbers={1, 2}, m_emailAddresses={a@b.c}, "
                             "m_socialProfileUrls={}, m_postalAddresses={P}, "
                             "m_personalGlobalPermissions=GlobalPermissions[")
            + GlobalPermissions(D, G, I, D, G, I, G).toString().mid(18)
            + QStringLiteral(", m_isUserForcedToChangeItsPassword=true, "
                             "m_isUserFromDirectoryServer=false]"));

    const UserPicture picture(3, QByteArray(5, 'x'), UserPictureProperties(), 1, 2);
    EXPECT_EQ(picture.toString(),
              QStringLiteral("UserPicture[m_userId=3, m_imageData.length()=5, "
                             "m_properties=UserPictureProperties[], m_createdUtcMillis=1, "
                             "m_lastModifiedUtcMillis=2]"));
    EXPECT_EQ(UserPicture().toString(), QStringLiteral("UserPicture[Null]"));
    EXPECT_TRUE(UserPictureProperties().toByteArray().isEmpty());
    EXPECT_TRUE(UserPicture().isNull());
    EXPECT_TRUE(User().isNull());
    EXPECT_EQ(User().status(), UserStatus(UserStatus::Active));
}

TEST(UserTest, ListClearPasswordHashesAndHideDetails)
{
    UserProperties p = fullProperties();
    p.setIsUserFromDirectoryServer(true);
    const User full(5, QStringLiteral("ann"), QStringLiteral("hash"), UserStatus::Suspended, true,
                    p, 10, 20);
    const User other = makeUser(6, QStringLiteral("bob"), QStringLiteral("Bob"));
    UserList list {full, other, User()};

    UserList cleared = list;
    cleared.clearPasswordHashes();
    EXPECT_TRUE(cleared.at(0).passwordHash().isEmpty());
    EXPECT_EQ(cleared.at(0).properties(), full.properties());
    EXPECT_EQ(cleared.at(0).status(), full.status());
    EXPECT_EQ(cleared.at(0).createdUtcMillis(), 10);
    EXPECT_FALSE(cleared.at(0).isNull());
    EXPECT_TRUE(cleared.at(2).isNull());

    UserList hidden = list;
    hidden.hidePersonalDetails({6});
    EXPECT_EQ(hidden.at(1), other);
    const User &h = hidden.at(0);
    EXPECT_EQ(h.userName(), QStringLiteral("ann"));
    EXPECT_EQ(h.passwordHash(), QStringLiteral("hash"));
    EXPECT_EQ(h.status(), UserStatus(UserStatus::Suspended));
    EXPECT_TRUE(h.isAdmin());
    EXPECT_EQ(h.lastModifiedUtcMillis(), 20);
    EXPECT_EQ(h.properties().emailAddresses(), QStringList {QString()});
    EXPECT_TRUE(h.properties().dateOfBirth().isNull());
    EXPECT_EQ(h.properties().personalGlobalPermissions(), p.personalGlobalPermissions());
    EXPECT_TRUE(h.properties().isUserForcedToChangeItsPassword());
    EXPECT_TRUE(h.properties().isUserFromDirectoryServer());
    UserProperties expected;
    expected.setEmailAddress(QString());
    expected.setPersonalGlobalPermissions(p.personalGlobalPermissions());
    expected.setIsUserForcedToChangeItsPassword(true);
    expected.setIsUserFromDirectoryServer(true);
    EXPECT_EQ(h.properties(), expected);
    EXPECT_TRUE(hidden.at(2).isNull());

    UserList allHidden = list;
    allHidden.hidePersonalDetails({});
    EXPECT_TRUE(allHidden.at(1).properties().firstName().isEmpty());
}

TEST(UserTest, SearchUsers)
{
    const UserList users {
        makeUser(1, QStringLiteral("xxann")), // position 2
        makeUser(2, QStringLiteral("ANNA")), // position 0
        makeUser(3, QStringLiteral("zed"), QStringLiteral("Joanna")), // display name, position 2
        makeUser(4, QStringLiteral("bob")), // no match
        makeUser(5, QStringLiteral("annette")), // position 0, later than 2
        makeUser(6, QStringLiteral("q"), QString(), QString(), QStringLiteral("Ann")), // nickname
    };
    struct Case
    {
        const char *name;
        QString phrase;
        int maxCount;
        QList<qint64> expected;
    };
    const Case cases[] = {
        {"equal positions later first", QStringLiteral(" ann "), 10, {6, 5, 2, 3, 1}},
        {"max count cuts", QStringLiteral("ann"), 2, {6, 5}},
        {"blank phrase", QStringLiteral("   "), 10, {}},
        {"zero max count", QStringLiteral("ann"), 0, {}},
        {"negative max count", QStringLiteral("ann"), -1, {}},
        {"no match", QStringLiteral("zzz"), 10, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(users.searchUsers(c.phrase, c.maxCount)), c.expected);
    }

    UserList many;
    for (int i = 0; i < 8; ++i) {
        many.append(makeUser(i, QStringLiteral("user%1").arg(i)));
    }
    EXPECT_EQ(idsOf(many.searchUsers(QStringLiteral("USER"), 5)), (QList<qint64> {7, 6, 5, 4, 3}));

    // A repeated entry is found twice.
    const UserList twice {users.at(1), users.at(1)};
    EXPECT_EQ(idsOf(twice.searchUsers(QStringLiteral("ann"), 10)), (QList<qint64> {2, 2}));
}

TEST(UserTest, Lookups)
{
    const UserList users {
        makeUser(1, QStringLiteral("noaddress")),
        makeUser(2, QStringLiteral("Ann"), {}, {}, {}, {QStringLiteral("Ann@Example.org")}),
        makeUser(3, QStringLiteral("second"), {}, {}, {}, {QString(), QStringLiteral("b@x.org")}),
        makeUser(4, QStringLiteral("admin"), {}, {}, {}, {}, true),
    };
    EXPECT_EQ(users.findUserByEmailAddress(QStringLiteral("ann@EXAMPLE.org")).userId(), 2);
    EXPECT_TRUE(users.findUserByEmailAddress(QStringLiteral("b@x.org")).isNull());
    EXPECT_TRUE(users.findUserByEmailAddress(QString()).isNull());
    EXPECT_TRUE(users.findUserByEmailAddress(QStringLiteral("")).isNull());

    EXPECT_EQ(users.findUserByUserName(QStringLiteral("Ann")).userId(), 2);
    EXPECT_TRUE(users.findUserByUserName(QStringLiteral("ann")).isNull());

    EXPECT_EQ(users.usersByAdminRole(true).userIds(), QList<qint64> {4});
    EXPECT_EQ(users.usersByAdminRole(false).userIds(), (QList<qint64> {1, 2, 3}));
    EXPECT_EQ(users.usersByUserIds({4, 1, 9}).userIds(), (QList<qint64> {1, 4}));

    const User first5 = makeUser(5, QStringLiteral("first"));
    const User second5 = makeUser(5, QStringLiteral("second"));
    const UserList repeated {first5, makeUser(2, QStringLiteral("two")), second5, User()};
    EXPECT_EQ(repeated.userIds(), (QList<qint64> {5, 2, 5, 0}));
    const UserList sorted = repeated.sortedByUserId();
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_TRUE(sorted.at(0).isNull());
    EXPECT_EQ(sorted.at(1).userId(), 2);
    EXPECT_EQ(sorted.at(2), second5);
    EXPECT_EQ(repeated.usersByUserIds({5}).size(), 2);

    EXPECT_EQ(UserList().toString(), QStringLiteral("UserList[]"));
    EXPECT_EQ(UserList({User(), User()}).toString(),
              QStringLiteral("UserList[User[Null], User[Null]]"));
}

TEST(UserTest, SearchMatchesDisplayNameRuleExactly)
{
    // The search finds positions in the display name without building it;
    // compare with positions taken from displayName itself.
    const UserList users {
        makeUser(1, QStringLiteral("u1"), QStringLiteral("Ann "), QStringLiteral("Lee")),
        makeUser(2, QStringLiteral("u2"), QStringLiteral(" Ann"), QString(), QStringLiteral(" ")),
        makeUser(3, QStringLiteral("u3"), QString(), QString(), QStringLiteral("  Lee  ")),
        makeUser(4, QStringLiteral(" Lee"), QString(), QString(), QStringLiteral(" ")),
        makeUser(5, QStringLiteral("u5"), QString(), QStringLiteral("Ann"), QStringLiteral("x")),
    };
    const QString phrases[] = {QStringLiteral("n  l"), QStringLiteral("ann"), QStringLiteral("lee"),
                               QStringLiteral("x"), QStringLiteral("n l")};
    for (const QString &phrase : phrases) {
        SCOPED_TRACE(phrase.toStdString());
        QMultiMap<qint32, qint64> reference;
        for (const User &user : users) {
            qsizetype position = user.userName().indexOf(phrase, 0, Qt::CaseInsensitive);
            if (position < 0) {
                position = user.displayName().indexOf(phrase, 0, Qt::CaseInsensitive);
            }
            if (position >= 0) {
                reference.insert(qint32(position), user.userId());
            }
        }
        EXPECT_EQ(idsOf(users.searchUsers(phrase, 100)), reference.values());
    }
}
