#include <gtest/gtest.h>

#include "LogCapture.h"
#include "prime/HostPort.h"
#include "prime/Version.h"

namespace {

TEST(HostPortTest, FromString)
{
    struct Case
    {
        const char *text;
        bool isNull;
        const char *host;
        int port;
    };
    const Case cases[] = {
        {"localhost:8080", false, "localhost", 8080},
        {"  example.org  :  443 ", false, "example.org", 443},
        {"[::1]:5000", false, "[::1]", 5000},
        {"::1:22", false, "::1", 22},
        {"host:0", false, "host", 0},
        {"host:65535", false, "host", 65535},
        {"no-colon", true, "", 0},
        {":80", true, "", 0},
        {"   :80", true, "", 0},
        {"host:", true, "", 0},
        {"host:65536", true, "", 0},
        {"host:-1", true, "", 0},
        {"host:+1", true, "", 0},
        {"host:12a", true, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const HostPort hp = HostPort::fromString(c.text);
        EXPECT_EQ(hp.isNull(), c.isNull);
        if (!c.isNull) {
            EXPECT_EQ(hp.host(), c.host);
            EXPECT_EQ(hp.port(), c.port);
        }
    }
}

TEST(HostPortTest, ValidityAndTexts)
{
    EXPECT_FALSE(HostPort::fromString("host:0").isValid());
    EXPECT_FALSE(HostPort("   ", 80).isValid());
    EXPECT_FALSE(HostPort().isValid());
    EXPECT_TRUE(HostPort("10.0.0.1", 5000).isValid());
    EXPECT_EQ(HostPort("10.0.0.1", 5000).toHostPortString(), "10.0.0.1:5000");
    EXPECT_EQ(HostPort().toHostPortString(), ":0");
    EXPECT_EQ(HostPort("127.0.0.1", 443).toString(), "HostPort[m_host=127.0.0.1, m_port=443]");
    EXPECT_EQ(HostPort().toString(), "HostPort[Null]");
}

TEST(VersionTest, ParsesAndPrints)
{
    const Version v = Version::fromString("2.5.1.25031806");
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v, Version(2, 5, 1, 25031806));
    EXPECT_EQ(v.toString(), "2.5.1.25031806");
    EXPECT_EQ(v.toStringWithoutBuild(), "2.5.1");
    EXPECT_EQ(Version::fromString("7"), Version(7, 0, 0, 0));
    EXPECT_EQ(Version::fromString("1.2"), Version(1, 2, 0, 0));
    EXPECT_EQ(Version().toString(), "0.0.0.0");
    EXPECT_EQ(Version(-1, 2, 3, 4).toString(), "-1.2.3.4");
}

TEST(VersionTest, BadTextsAreNullWithOneLogLineEach)
{
    for (const char *text : {"1.2.3.4.5", "", "1..2", "a.b", "2147483648", "1.x"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_TRUE(Version::fromString(text).isNull());
        ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
        EXPECT_EQ(log.messages(QtCriticalMsg).first(),
                  QStringLiteral("Invalid version format: \"%1\"").arg(text));
    }
}

} // namespace
