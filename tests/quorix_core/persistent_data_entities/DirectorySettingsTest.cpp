/*
 * Checks how directory server settings are stored and read back: DirectoryFieldMapping, which ties
 * user properties to directory attribute names, and DirectoryServerOptions, which carries a
 * mapping as its last item. Helpers write a mapping as raw key and name pairs and build one sample
 * set of options. The tests compare written bytes with lists assembled by hand, then feed in
 * unusual or damaged bytes and check both the result and the log. Some reading problems cost a
 * single pair or the mapping, others the whole object.
 */
#include <gtest/gtest.h>

#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "LogCapture.h"
#include "serialization/ArgList.h"

namespace {

// Writes key and name alternately, as the mapping's own byte form does. Keys are plain ints so
// that a test can write values such as 99 that belong to no property.
QByteArray mappingBlob(const QList<QPair<int, QString>> &pairs)
{
    ArgList args;
    for (const auto &pair : pairs) {
        args.addInt16(qint16(pair.first));
        args.addString(pair.second);
    }
    return args.toByteArray();
}

// Everything but the mapping is fixed, and OptionsByteForm and UnreadableOptions repeat these
// values item by item, so a change here has to be made there as well.
DirectoryServerOptions sampleOptions(const DirectoryFieldMapping &mapping)
{
    return DirectoryServerOptions(true, HostPort(QStringLiteral("ldap.example.org"), 389), false,
                                  QStringLiteral("cn=admin,dc=example,dc=org"),
                                  QStringLiteral("hunter2"), QStringLiteral("dc=example,dc=org"),
                                  QStringLiteral("uid"), true, 60000, mapping);
}

} // namespace

TEST(DirectorySettingsTest, MappableKeys)
{
    const QList<UserPropertyKey> &keys = DirectoryFieldMapping::mappableUserPropertyKeys();
    // Must stop the test on a mismatch, since first() and at(3) need a list that is long enough.
    ASSERT_EQ(keys.size(), 14);
    EXPECT_EQ(keys.first(), UserPropertyKey::FirstName);
    EXPECT_EQ(keys.at(3), UserPropertyKey::Title);
    EXPECT_EQ(keys.last(), UserPropertyKey::PostalAddresses);
    // Permissions and account flags must stay out of the list, because the keys in it are the ones
    // a mapping can tie to a directory attribute.
    for (UserPropertyKey key :
         {UserPropertyKey::Undefined, UserPropertyKey::PersonalGlobalPermissions,
          UserPropertyKey::IsUserForcedToChangeItsPassword,
          UserPropertyKey::IsUserFromDirectoryServer}) {
        EXPECT_FALSE(keys.contains(key)) << key.name().toStdString();
    }
}

TEST(DirectorySettingsTest, DefaultMapping)
{
    const DirectoryFieldMapping mapping = DirectoryFieldMapping::defaultMapping();
    EXPECT_EQ(mapping.attributeName(UserPropertyKey::FirstName), QStringLiteral("givenName"));
    EXPECT_EQ(mapping.attributeName(UserPropertyKey::UserAvatar), QStringLiteral("thumbnailPhoto"));
    // An empty name means not mapped: Title can be mapped but has no default, while the permission
    // key cannot be mapped at all.
    EXPECT_TRUE(mapping.attributeName(UserPropertyKey::Title).isEmpty());
    EXPECT_TRUE(mapping.attributeName(UserPropertyKey::PersonalGlobalPermissions).isEmpty());
    EXPECT_EQ(mapping.toString(),
              QStringLiteral("DirectoryFieldMapping[Title=, FirstName=givenName, "
                             "MiddleName=initials, LastName=sn, Nickname=displayName, "
                             "DateOfBirth=, JobTitle=title, JobDepartment=department, "
                             "JobDescription=, PhoneNumbers=telephoneNumber, "
                             "EmailAddresses=mail, SocialProfileUrls=, "
                             "PostalAddresses=streetAddress, UserAvatar=thumbnailPhoto]"));
    // Fourteen pairs, empty names included, in ascending key order.
    ArgList written;
    ASSERT_TRUE(ArgList::fromByteArray(mapping.toByteArray(), &written));
    // Two items per pair make 28, so keys sit at even indexes and the last pair is at 26 and 27.
    EXPECT_EQ(written.count(), 28);
    qint16 firstKey = 0;
    qint16 lastKey = 0;
    EXPECT_TRUE(written.getInt16(0, &firstKey));
    EXPECT_TRUE(written.getInt16(26, &lastKey));
    EXPECT_EQ(firstKey, 1);
    EXPECT_EQ(lastKey, 17);

    LogCapture log;
    EXPECT_EQ(DirectoryFieldMapping::fromByteArray(mapping.toByteArray()), mapping);
    // No bytes give the empty mapping, not the default one, and nothing is logged.
    EXPECT_EQ(DirectoryFieldMapping::fromByteArray(QByteArray()), DirectoryFieldMapping());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(DirectorySettingsTest, MappingReadsOnlyMappableKeys)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        DirectoryFieldMapping expected;
        QStringList criticalLines;
        int warningLines;
    };
    // Comes from the reader under test, so the assertion below first proves that it really holds
    // the mail attribute before the cases compare against it.
    DirectoryFieldMapping onlyMail = DirectoryFieldMapping::fromByteArray(
        mappingBlob({{int(UserPropertyKey::EmailAddresses), QStringLiteral("mail")}}));
    ASSERT_EQ(onlyMail.attributeName(UserPropertyKey::EmailAddresses), QStringLiteral("mail"));

    // A key that cannot be mapped costs its own pair and a warning. Key 99 also gets a critical
    // line for the failed conversion to a property key. A broken list costs everything: in the
    // case without a name, the good pair fills indexes 0 and 1 and the lone key index 2, so
    // reading fails at 3 and the good pair is dropped too.
    const Case cases[] = {
        {"key replaced, the rest empty",
         mappingBlob({{int(UserPropertyKey::EmailAddresses), QStringLiteral("x")},
                      {int(UserPropertyKey::EmailAddresses), QStringLiteral("mail")}}),
         onlyMail,
         {},
         0},
        {"permission key ignored",
         mappingBlob({{int(UserPropertyKey::PersonalGlobalPermissions), QStringLiteral("memberOf")},
                      {int(UserPropertyKey::EmailAddresses), QStringLiteral("mail")}}),
         onlyMail,
         {},
         1},
        {"account flags ignored",
         mappingBlob({{int(UserPropertyKey::IsUserForcedToChangeItsPassword), QStringLiteral("a")},
                      {int(UserPropertyKey::IsUserFromDirectoryServer), QStringLiteral("b")},
                      {int(UserPropertyKey::EmailAddresses), QStringLiteral("mail")}}),
         onlyMail,
         {},
         2},
        {"key 99 becomes Undefined and is ignored",
         mappingBlob({{99, QStringLiteral("x")},
                      {int(UserPropertyKey::EmailAddresses), QStringLiteral("mail")}}),
         onlyMail,
         {QStringLiteral("Unexpected intValue: 99")},
         1},
        {"key without a name",
         mappingBlob({{2, QStringLiteral("givenName")}}).append(QByteArray::fromHex("040300")),
         DirectoryFieldMapping(),
         {QStringLiteral("\"Cannot read QString by index 3\"")},
         0},
        {"not an argument list",
         QByteArray::fromHex("04"),
         DirectoryFieldMapping(),
         {QStringLiteral("\"Cannot create ArgList from QByteArray\"")},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const DirectoryFieldMapping read = DirectoryFieldMapping::fromByteArray(c.bytes);
        EXPECT_EQ(read, c.expected) << read.toString().toStdString();
        EXPECT_EQ(log.messages(QtCriticalMsg), c.criticalLines);
        EXPECT_EQ(log.messages(QtWarningMsg).size(), c.warningLines);
        EXPECT_TRUE(read.attributeName(UserPropertyKey::PersonalGlobalPermissions).isEmpty());
        EXPECT_FALSE(read.toString().contains(QStringLiteral("PersonalGlobalPermissions")));
    }
}

TEST(DirectorySettingsTest, DefaultAndNullOptions)
{
    const DirectoryServerOptions &defaults = DirectoryServerOptions::defaultOptions();
    EXPECT_FALSE(defaults.isNull());
    EXPECT_FALSE(defaults.isDirectoryServerEnabled());
    // The defaults have a host and port object with an empty host, unlike the null options below,
    // whose hostPort() is null.
    EXPECT_FALSE(defaults.hostPort().isNull());
    EXPECT_TRUE(defaults.hostPort().host().isEmpty());
    EXPECT_EQ(defaults.hostPort().port(), 636);
    EXPECT_TRUE(defaults.isSslEnabled());
    EXPECT_TRUE(defaults.isUserSyncEnabled());
    // One hour: 60 * 60 * 1000 milliseconds.
    EXPECT_EQ(defaults.userSyncIntervalInMillis(), 3600000);
    EXPECT_EQ(defaults.fieldMapping(), DirectoryFieldMapping::defaultMapping());
    // Comparing addresses shows that repeated calls hand out one shared object, not equal copies.
    EXPECT_EQ(&defaults, &DirectoryServerOptions::defaultOptions());

    const DirectoryServerOptions null;
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.hostPort().isNull());
    EXPECT_EQ(null.fieldMapping(), DirectoryFieldMapping());
    EXPECT_TRUE(null.toByteArray().isEmpty());
    LogCapture log;
    EXPECT_TRUE(DirectoryServerOptions::fromByteArray(QByteArray()).isNull());
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(null.toString(), QStringLiteral("DirectoryServerOptions[Null]"));
}

TEST(DirectorySettingsTest, OptionsByteForm)
{
    const DirectoryServerOptions options = sampleOptions(DirectoryFieldMapping::defaultMapping());
    // The form has no keys, so an item is known only by its position and type. Moving or inserting
    // one in the middle would make stored options unreadable or shift their values.
    ArgList expected;
    expected.addBool(true);
    expected.addString(QStringLiteral("ldap.example.org"));
    expected.addUInt16(389);
    expected.addBool(false);
    expected.addString(QStringLiteral("cn=admin,dc=example,dc=org"));
    expected.addString(QStringLiteral("hunter2"));
    expected.addString(QStringLiteral("dc=example,dc=org"));
    expected.addString(QStringLiteral("uid"));
    expected.addBool(true);
    expected.addInt64(60000);
    expected.addByteArray(DirectoryFieldMapping::defaultMapping().toByteArray());
    EXPECT_EQ(options.toByteArray(), expected.toByteArray());

    LogCapture log;
    EXPECT_EQ(DirectoryServerOptions::fromByteArray(options.toByteArray()), options);
    // A twelfth item after the mapping is ignored without a log line, so options written with more
    // items at the end can still be read.
    expected.addInt32(5);
    EXPECT_EQ(DirectoryServerOptions::fromByteArray(expected.toByteArray()), options);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(DirectorySettingsTest, UnreadableOptions)
{
    ArgList garbledMapping;
    garbledMapping.addBool(true);
    garbledMapping.addString(QStringLiteral("ldap.example.org"));
    garbledMapping.addUInt16(389);
    garbledMapping.addBool(false);
    garbledMapping.addString(QStringLiteral("cn=admin,dc=example,dc=org"));
    garbledMapping.addString(QStringLiteral("hunter2"));
    garbledMapping.addString(QStringLiteral("dc=example,dc=org"));
    garbledMapping.addString(QStringLiteral("uid"));
    garbledMapping.addBool(true);
    garbledMapping.addInt64(60000);
    // Copied before the mapping is added, so this list ends at index 9 and the missing mapping is
    // index 10.
    ArgList tenItems = garbledMapping;
    garbledMapping.addByteArray(QByteArray::fromHex("ff"));

    {
        LogCapture log;
        const DirectoryServerOptions read
            = DirectoryServerOptions::fromByteArray(garbledMapping.toByteArray());
        // A mapping item that is present but unreadable costs only the mapping: the other ten
        // values survive and one critical line is logged.
        EXPECT_EQ(read, sampleOptions(DirectoryFieldMapping()));
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString logged;
    };
    // A missing or wrongly typed item, by contrast, makes the whole result null. The log names the
    // index that could not be read, 2 for the port.
    const Case cases[] = {
        {"no mapping item", tenItems.toByteArray(),
         QStringLiteral("\"Cannot read QByteArray by index 10\"")},
        {"not an argument list", QByteArray::fromHex("01"),
         QStringLiteral("\"Cannot create ArgList from QByteArray\"")},
        {"port of another type", QByteArray::fromHex("01011a000000000601000000"),
         QStringLiteral("\"Cannot read quint16 by index 2\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(DirectoryServerOptions::fromByteArray(c.bytes).isNull());
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {c.logged});
    }
}

TEST(DirectorySettingsTest, OptionsDebugTextHidesThePassword)
{
    const QString text = sampleOptions(DirectoryFieldMapping()).toString();
    // The password appears only as its length, 7. The sample's mapping is empty, yet all fourteen
    // properties are listed, with empty names.
    EXPECT_EQ(
        text,
        QStringLiteral("DirectoryServerOptions[m_isDirectoryServerEnabled=true, "
                       "m_hostPort=HostPort[m_host=ldap.example.org, m_port=389], "
                       "m_isSslEnabled=false, m_adminDn=cn=admin,dc=example,dc=org, "
                       "m_adminPassword.size()=7, m_baseDnForUserAuth=dc=example,dc=org, "
                       "m_attrNameForUserAuth=uid, m_isUserSyncEnabled=true, "
                       "m_userSyncIntervalInMillis=60000, m_fieldMapping=DirectoryFieldMapping[")
            + QStringLiteral("Title=, FirstName=, MiddleName=, LastName=, Nickname=, "
                             "DateOfBirth=, JobTitle=, JobDepartment=, JobDescription=, "
                             "PhoneNumbers=, EmailAddresses=, SocialProfileUrls=, "
                             "PostalAddresses=, UserAvatar=]]"));
    EXPECT_FALSE(text.contains(QStringLiteral("hunter2")));
}
