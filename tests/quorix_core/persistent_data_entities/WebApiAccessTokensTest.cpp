/*
 * Checks how web API access tokens, and the set that holds them, are stored as bytes, read back
 * and looked up by user or by token. Single tokens are round-tripped and then fed unreadable
 * bytes; after that a set is filled through insert, queried with userIdByToken and written out.
 * Each LogCapture is created before the calls whose log lines matter, since the expectations
 * compare or count messages. A lookup that finds no user answers -1.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "WebApiAccessTokens.h"
#include "serialization/ArgList.h"

namespace {

const QByteArray kFirst(20, 'a');
const QByteArray kSecond(20, 'b');
const QByteArray kOther(20, 'c');

} // namespace

TEST(WebApiAccessTokensTest, TokenByteForm)
{
    const WebApiAccessToken token(5, -1, QByteArray("xy"));
    const QByteArray bytes = token.toByteArray();
    // 5 is stored as the byte 08 and eight bytes with the lowest first, and -1 as 08 and eight ff
    // bytes. The text follows as 18, a four-byte length of 2 and the bytes 78 79 of "xy".
    EXPECT_EQ(bytes.toHex(),
              QByteArray("080500000000000000"
                         "08ffffffffffffffff"
                         "18020000007879"));
    LogCapture log;
    const WebApiAccessToken back = WebApiAccessToken::fromByteArray(bytes);
    EXPECT_EQ(back, token);
    EXPECT_EQ(back.expireUtcInMillis(), -1);
    EXPECT_TRUE(log.messages().isEmpty());

    EXPECT_TRUE(WebApiAccessToken().toByteArray().isEmpty());
}

TEST(WebApiAccessTokensTest, UnreadableTokensAreNull)
{
    ArgList wrongType;
    // The number of items is right, but the second is an Int32 where a token has an Int64.
    wrongType.addInt64(1);
    wrongType.addInt32(2);
    wrongType.addByteArray("t");
    ArgList twoItems;
    twoItems.addInt64(1);
    twoItems.addInt64(2);
    // 08 alone announces an Int64 without its eight bytes, and twoItems ends before the token
    // bytes.
    const QByteArray cases[] = {QByteArray(), QByteArray::fromHex("08"), wrongType.toByteArray(),
                                twoItems.toByteArray()};
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        LogCapture log;
        EXPECT_TRUE(WebApiAccessToken::fromByteArray(bytes).isNull());
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {QStringLiteral("Wrong args")});
    }
}

TEST(WebApiAccessTokensTest, ReplacedTokenStopsResolvingAtOnce)
{
    WebApiAccessTokens tokens;
    tokens.insert(WebApiAccessToken(1, -1, kFirst));
    tokens.insert(WebApiAccessToken(2, -1, kOther));
    EXPECT_EQ(tokens.userIdByToken(kFirst), 1);

    // User 1 already has a token, so this insert replaces it: the map stays at two users and
    // kFirst no longer finds anyone.
    tokens.insert(WebApiAccessToken(1, -1, kSecond));
    EXPECT_EQ(tokens.userIdToTokenMap().size(), 2);
    EXPECT_EQ(tokens.userIdToTokenMap().value(1).token(), kSecond);
    EXPECT_EQ(tokens.userIdByToken(kSecond), 1);
    EXPECT_EQ(tokens.userIdByToken(kFirst), -1);
    EXPECT_EQ(tokens.userIdByToken(kOther), 2);
    EXPECT_EQ(tokens.userIdByToken(QByteArray(20, 'z')), -1);

    const WebApiAccessTokens back = WebApiAccessTokens::fromByteArray(tokens.toByteArray());
    EXPECT_EQ(back, tokens);
    // Lookup by token must work on a set read from bytes too, and the replaced token must not come
    // back with it.
    EXPECT_EQ(back.userIdByToken(kSecond), 1);
    EXPECT_EQ(back.userIdByToken(kFirst), -1);
}

TEST(WebApiAccessTokensTest, RefusedTokens)
{
    WebApiAccessTokens tokens;
    LogCapture log;
    tokens.insert(WebApiAccessToken());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {QStringLiteral("token.isNull()")});
    EXPECT_TRUE(tokens.userIdToTokenMap().isEmpty());

    // A stored token that lost its bytes must not match a request without any.
    tokens.insert(WebApiAccessToken(3, -1, QByteArray()));
    EXPECT_EQ(tokens.userIdByToken(QByteArray()), -1);
}

TEST(WebApiAccessTokensTest, SetByteForm)
{
    WebApiAccessTokens tokens;
    // Inserted as 9 then 4, yet expected as 4 then 9: the byte form follows the user ids and not
    // the order of insertion.
    tokens.insert(WebApiAccessToken(9, -1, kSecond));
    tokens.insert(WebApiAccessToken(4, -1, kFirst));
    ArgList expected;
    expected.addByteArray(WebApiAccessToken(4, -1, kFirst).toByteArray());
    expected.addByteArray(WebApiAccessToken(9, -1, kSecond).toByteArray());
    EXPECT_EQ(tokens.toByteArray(), expected.toByteArray());
    EXPECT_EQ(tokens.toString(), QStringLiteral("WebApiAccessTokens[m_userIdToTokenMap.size()=2]"));
    EXPECT_TRUE(WebApiAccessTokens().toByteArray().isEmpty());
}

TEST(WebApiAccessTokensTest, ReadingSets)
{
    WebApiAccessTokens previous;
    // The result starts out holding user 77, so that leftovers show after a good read and lost
    // content shows after a failed one.
    previous.insert(WebApiAccessToken(77, -1, kOther));

    ArgList goodGarbledGood;
    goodGarbledGood.addByteArray(WebApiAccessToken(1, -1, kFirst).toByteArray());
    // An Int64 mark with one of its eight bytes: an unreadable token inside a readable list, which
    // is skipped with one log line.
    goodGarbledGood.addByteArray(QByteArray::fromHex("0801"));
    goodGarbledGood.addByteArray(WebApiAccessToken(2, -1, kSecond).toByteArray());

    ArgList secondIsInt32;
    secondIsInt32.addByteArray(WebApiAccessToken(1, -1, kFirst).toByteArray());
    secondIsInt32.addInt32(5);

    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        QList<qint64> users; // of the result when ok
        int criticalLines;
    };
    const Case cases[] = {
        {"empty blob", QByteArray(), true, {}, 0},
        {"garbled token between good ones", goodGarbledGood.toByteArray(), true, {1, 2}, 1},
        {"second item is Int32", secondIsInt32.toByteArray(), false, {}, 1},
        {"no argument list", QByteArray::fromHex("1805"), false, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        WebApiAccessTokens result = previous;
        EXPECT_EQ(WebApiAccessTokens::fromByteArray(c.bytes, &result), c.ok);
        if (c.ok) {
            EXPECT_EQ(result.userIdToTokenMap().keys(), c.users);
        } else {
            EXPECT_EQ(result, previous);
            EXPECT_TRUE(WebApiAccessTokens::fromByteArray(c.bytes).userIdToTokenMap().isEmpty());
        }
        // A failing case reads the bytes twice under one LogCapture, so its single line is
        // expected 1 * 2 = 2 times; a good case reads them once.
        EXPECT_EQ(log.count(QStringLiteral("Wrong args")), c.criticalLines * (c.ok ? 1 : 2));
    }
}
