/*
 * Checks how a builder turns name and value pairs into one line of text, and how string helpers
 * cut up names and lines. The builder keeps the order of the add calls, and toString() joins the
 * pairs as Name[a=1, b=2]. The StringUtil tests take class names out of qualified method names and
 * split text at line breaks. Table rows are traced by name or input, so that a failure tells which
 * row it came from.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace {

TEST(ToStringBuilderTest, NullFlagAndPairs)
{
    struct Case
    {
        const char *name;
        QList<QPair<QString, QString>> pairs;
        const char *text;
    };
    // The flag counts only as the first pair, and only the exact value "true" turns the whole text
    // into V[Null] and hides the pairs after it. With another value the flag pair itself is
    // dropped; in a later place it is printed like any other pair.
    const Case cases[] = {
        {"null", {{"m_isNull", "true"}, {"m_host", "x"}}, "V[Null]"},
        {"not null",
         {{"m_isNull", "false"}, {"m_host", "h"}, {"m_port", "1"}},
         "V[m_host=h, m_port=1]"},
        {"upper-case TRUE is not null", {{"m_isNull", "TRUE"}, {"a", "1"}}, "V[a=1]"},
        {"only the flag", {{"m_isNull", "false"}}, "V[]"},
        {"no pairs", {}, "V[]"},
        {"flag not first", {{"a", "1"}, {"m_isNull", "true"}}, "V[a=1, m_isNull=true]"},
        {"toString suffix cut", {{"m_properties.toString()", "P[x=1]"}}, "V[m_properties=P[x=1]]"},
        {"bare suffix", {{".toString()", "v"}}, "V[=v]"},
        {"other suffixes stay",
         {{"m_priority.name()", "High"}, {"requestId()", "3"}},
         "V[m_priority.name()=High, requestId()=3]"},
        {"nothing escaped", {{"a", "x, y]"}}, "V[a=x, y]]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ToStringBuilder builder(QStringLiteral("V"));
        for (const auto &pair : c.pairs) {
            builder.add(pair.first, pair.second);
        }
        EXPECT_EQ(builder.toString(), c.text);
    }
}

TEST(ToStringBuilderTest, ValueFormats)
{
    ToStringBuilder builder(QStringLiteral("F"));
    builder.add("i", 443);
    builder.add("l", qint64(17179869184));
    // Doubles show up to six significant digits without trailing zeros: 2.0 becomes 2 and
    // 12.3456789 becomes 12.3457.
    builder.add("d2", 2.0);
    builder.add("d", 12.3456789);
    builder.add("b", false);
    builder.add("s", QSize(1280, 720));
    builder.add("v16", QVector<qint16> {1, 2, 3});
    builder.add("v64", QVector<qint64> {});
    EXPECT_EQ(builder.toString(),
              "F[i=443, l=17179869184, d2=2, d=12.3457, b=false, s=QSize[1280x720], "
              "v16={1, 2, 3}, v64={}]");
}

TEST(ToStringBuilderTest, SecretsShowOnlyTheirLength)
{
    ToStringBuilder builder(QStringLiteral("User"));
    // The label gains .size() and the value is the length, so no part of the content reaches the
    // text.
    builder.addSecret("m_passwordHash", QByteArray(20, 'x'));
    builder.addSecret("m_code", QStringLiteral("123456"));
    EXPECT_EQ(builder.toString(), "User[m_passwordHash.size()=20, m_code.size()=6]");
}

TEST(StringUtilTest, ClassNamesFromMethodNames)
{
    struct Case
    {
        const char *input;
        const char *shortName;
        const char *fullName;
    };
    // The last part is the method and is dropped. Empty parts are skipped, so A::::method still
    // yields A.
    const Case cases[] = {
        {"HostPort::toString", "HostPort", "HostPort"},
        {"storage_cache_impl::UserCache::toString", "UserCache", "storage_cache_impl::UserCache"},
        {"A::B::C::method", "C", "A::B::C"},
        {"A::::method", "A", "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(StringUtil::shortClassNameFromFullMethodName(c.input), c.shortName);
        EXPECT_EQ(StringUtil::fullClassNameFromFullMethodName(c.input), c.fullName);
    }
}

TEST(StringUtilTest, UnusableMethodNamesLogAndGiveNull)
{
    LogCapture log;
    EXPECT_TRUE(StringUtil::shortClassNameFromFullMethodName("method").isNull());
    EXPECT_TRUE(StringUtil::fullClassNameFromFullMethodName("::method").isNull());
    // Each of the two calls above logs this message once; the null string below logs a different
    // one.
    EXPECT_EQ(log.count("Wrong fullMethodName:"), 2);
    EXPECT_TRUE(StringUtil::shortClassNameFromFullMethodName(QString()).isNull());
    EXPECT_EQ(log.count("fullMethodName is empty"), 1);
}

TEST(StringUtilTest, SplitLinesUnderstandsEveryLineBreak)
{
    // A \r\n pair is one break, not two. A break at the end opens one more, empty line.
    EXPECT_EQ(StringUtil::splitLines("a\r\nb\rc"), (QStringList {"a", "b", "c"}));
    EXPECT_EQ(StringUtil::splitLines("line1\r\n\r\nline3"), (QStringList {"line1", "", "line3"}));
    EXPECT_EQ(StringUtil::splitLines("x\n"), (QStringList {"x", ""}));
    EXPECT_EQ(StringUtil::splitLines(""), QStringList {""});
}

} // namespace
