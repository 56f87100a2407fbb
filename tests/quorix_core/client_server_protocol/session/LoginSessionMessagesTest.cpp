/*
 * Checks the login, session settings, session list, session deletion and token renewal messages,
 * and that their secrets stay out of logs and debug texts. Golden rows fix the byte forms, a table
 * covers the optional login items, and a further test collects the reads whose result or log lines
 * differ from the usual pattern. The last test takes valid item lists from the messages' own
 * toArgs(), damages copies of them, and searches each text a decode produces for the secrets in
 * several notations.
 */
#include <gtest/gtest.h>

#include "DeleteUserSessionRequest.h"
#include "GoldenRows.h"
#include "InitConnectionRequest.h"
#include "LoginRequest.h"
#include "RenewWebApiAccessTokenRequest.h"
#include "SetUserSessionSettingsRequest.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UserSessionInfosRequest.h"
#include "UserSessionInfosResponse.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// One entry, which the golden row writes as a list nested in the response. The entry takes 37
// bytes: 5 + 16 for the hash, 9 for the time, 5 for the unsigned number and 2 for the client type.
// That is the inner length 25; with the entry's own 5-byte header it makes 42, the outer length
// 2a.
const UserSessionInfoList kInfos
    = {UserSessionInfo(QByteArray(16, '\x22'), 1000, 0xC0A80114, ClientType::Android)};

TEST(LoginSessionMessagesTest, GoldenRows)
{
    // The login text leaves the password out and gives only the size of the device token, although
    // both are plain strings in the bytes. The settings are three Bool items in a ByteArray of 6
    // bytes, in the order voice, screen sharing, video. Type codes above 255 use both bytes: 1e01
    // is 0x011e = 286.
    const QList<GoldenRow> rows = {
        {"login", make<LoginRequest>(9, "ann", "pw", ClientType::Android, "tk", false),
         "0700 0609000000 1a03000000616e6e 1a020000007077 0204 1a02000000746b 0100",
         "LoginRequest[requestId()=9, m_userName=ann, m_clientType.name()=Android, "
         "m_clientDeviceToken.size()=2, m_isClientSignedByProductionCertificate=false]"},
        {"session settings",
         make<SetUserSessionSettingsRequest>(9, UserSessionSettings(true, false, true)),
         "0900 0609000000 1806000000 010101000101",
         "SetUserSessionSettingsRequest[requestId()=9, "
         "m_userSessionSettings=UserSessionSettings[m_isVoiceEchoEnabled=true, "
         "m_isScreenSharingEchoEnabled=false, m_isVideoEchoEnabled=true]]"},
        {"session settings response", make<SetUserSessionSettingsResponse>(9, ResponseError()),
         "0a00 0609000000 1800000000",
         "SetUserSessionSettingsResponse[requestId()=9, " + noError() + "]"},
        {"renew token", make<RenewWebApiAccessTokenRequest>(9, 42, 1000),
         "f300 0609000000 082a00000000000000 08e803000000000000",
         "RenewWebApiAccessTokenRequest[requestId()=9, m_targetUserId=42, "
         "m_expireUtcInMillis=1000]"},
        {"session infos request", make<UserSessionInfosRequest>(9, 42),
         "1e01 0609000000 082a00000000000000",
         "UserSessionInfosRequest[isNull()=false, requestId()=9, m_userId=42]"},
        {"session infos response", make<UserSessionInfosResponse>(9, ResponseError(), 42, kInfos),
         "1f01 0609000000 1800000000 082a00000000000000 182a000000 1825000000 "
         "1810000000 22222222222222222222222222222222 08e803000000000000 071401a8c0 0204",
         "UserSessionInfosResponse[requestId()=9, " + noError()
             + ", m_userId=42, m_userSessionInfos.size()=1]"},
        {"delete session", make<DeleteUserSessionRequest>(9, QByteArray("\xab\xcd")),
         "2001 0609000000 1802000000abcd",
         "DeleteUserSessionRequest[requestId()=9, userSessionIdHash=abcd]"},
        {"delete session response", make<DeleteUserSessionResponse>(9, ResponseError()),
         "2101 0609000000 1800000000",
         "DeleteUserSessionResponse[requestId()=9, " + noError() + "]"},
    };
    checkGoldenRows(rows);
}

// A login has three required items. Client type and token are read together from five items on,
// and the production flag from six, so a lone fourth item is ignored even if it is a Double.
// Without its item the flag is true, not false.
TEST(LoginSessionMessagesTest, LoginOptionalItems)
{
    struct Case
    {
        const char *name;
        std::function<void(ArgList &)> tail;
        bool ok;
        ClientType clientType;
        QString token;
        bool signedByProduction;
        // The lines expected from a successful decode; failing rows are checked in the loop
        // instead.
        QStringList lines;
    };
    // An unknown type byte such as 7 or -1 does not fail the login: the type becomes Unknown, one
    // line is logged, and the items after it are still read. A wrong item type does fail it, also
    // for the optional items.
    const Case cases[] = {
        {"three items", [](ArgList &) {}, true, ClientType::Unknown, "", true, {}},
        {"fourth item ignored",
         [](ArgList &a) { a.addDouble(1); },
         true,
         ClientType::Unknown,
         "",
         true,
         {}},
        {"five items",
         [](ArgList &a) {
             a.addInt8(5);
             a.addString("t");
         },
         true,
         ClientType::iOS,
         "t",
         true,
         {}},
        {"six items",
         [](ArgList &a) {
             a.addInt8(1);
             a.addString("t");
             a.addBool(false);
         },
         true,
         ClientType::Windows,
         "t",
         false,
         {}},
        {"type byte 7",
         [](ArgList &a) {
             a.addInt8(7);
             a.addString("t");
         },
         true,
         ClientType::Unknown,
         "t",
         true,
         {"Unexpected intValue: 7"}},
        {"type byte -1",
         [](ArgList &a) {
             a.addInt8(-1);
             a.addString("t");
             a.addBool(true);
         },
         true,
         ClientType::Unknown,
         "t",
         true,
         {"Unexpected intValue: -1"}},
        {"sixth item Int8",
         [](ArgList &a) {
             a.addInt8(1);
             a.addString("t");
             a.addInt8(1);
         },
         false,
         {},
         "",
         false,
         {}},
        {"type as Int16",
         [](ArgList &a) {
             a.addInt16(1);
             a.addString("t");
         },
         false,
         {},
         "",
         false,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(2);
        args.addString("ann");
        args.addString("Pw-9!marker");
        c.tail(args);
        // Catches the lines of the direct fromArgs call below; those in d.lines come from the
        // capture inside decode.
        LogCapture log;
        // Read directly as well, because decode hands back no object after a failed read, while
        // fromArgs returns a null request whose fields can be checked.
        const LoginRequest request = LoginRequest::fromArgs(args);
        const Decoded d = decode(7, args);
        if (!c.ok) {
            EXPECT_FALSE(d.message);
            // Must stop the test on failure, since the lines below index into the list.
            ASSERT_EQ(d.lines.size(), 2);
            EXPECT_TRUE(d.lines.at(0).startsWith("Wrong args:"));
            // The password is an item of the failed list, so printing that list unmasked would put
            // it into the log.
            EXPECT_FALSE(d.lines.at(0).contains("Pw-9!marker"));
            EXPECT_EQ(d.lines.at(1), cannotCreate("LoginRequest"));
            EXPECT_TRUE(request.isNull());
            // A null request says false, whereas a valid request without the item says true.
            EXPECT_FALSE(request.isClientSignedByProductionCertificate());
            EXPECT_EQ(request.toString(), "LoginRequest[Null]");
            continue;
        }
        const auto *login = as<LoginRequest>(d);
        ASSERT_TRUE(login);
        EXPECT_EQ(d.lines, c.lines);
        EXPECT_EQ(login->userName(), "ann");
        EXPECT_EQ(login->password(), "Pw-9!marker");
        EXPECT_EQ(login->clientType(), c.clientType);
        EXPECT_EQ(login->clientDeviceToken(), c.token);
        EXPECT_EQ(login->isClientSignedByProductionCertificate(), c.signedByProduction);
        EXPECT_EQ(login->toArgs().count(), 6);
    }
}

// Groups the reads that do not follow the plain rule of a null message with the two usual lines.
TEST(LoginSessionMessagesTest, ReadsThatDepart)
{
    // Settings bytes that are no settings record: a valid request with null
    // settings, after the settings' own line.
    {
        ArgList args;
        args.addInt32(3);
        args.addByteArray("\xff");
        // Only the inner record is damaged. The outer items have the right types, so the request
        // decodes, and a caller must test the settings for null before using them.
        const Decoded d = decode(9, args);
        ASSERT_TRUE(as<SetUserSessionSettingsRequest>(d));
        EXPECT_TRUE(as<SetUserSessionSettingsRequest>(d)->userSessionSettings().isNull());
        EXPECT_EQ(d.lines, QStringList {"Cannot create ArgList from QByteArray"});
    }
    // Damaged list bytes fail the response.
    {
        ArgList args;
        args.addInt32(3);
        args.addByteArray({});
        args.addInt64(42);
        // 18 is the ByteArray tag, but a single byte follows where a length takes four.
        args.addByteArray("\x18\x01");
        const Decoded d = decode(287, args);
        EXPECT_FALSE(d.message);
        // The nested reader may log lines of its own first, so only the last two are compared,
        // counted from the end.
        ASSERT_GE(d.lines.size(), 2);
        EXPECT_EQ(d.lines.at(d.lines.size() - 2), wrongArgs(args));
        EXPECT_EQ(d.lines.last(), cannotCreate("UserSessionInfosResponse"));
    }
    // A hash of another type logs only the reader's text.
    {
        ArgList args;
        args.addInt32(3);
        args.addString("abcd");
        const Decoded d = decode(288, args);
        EXPECT_FALSE(d.message);
        // The expected text includes the inner quotation marks, and the item list is not shown.
        // Index 1 is the hash, after the request id.
        EXPECT_EQ(d.lines,
                  (QStringList {"\"Cannot read QByteArray by index 1\"",
                                cannotCreate("DeleteUserSessionRequest")}));
    }
    // The null session list request keeps its pairs.
    LogCapture log;
    ArgList args;
    args.addInt32(3);
    // The user id must be an Int64, so this Int32 makes the read fail. The null text still shows
    // its fields with 0, unlike the null login, which prints just [Null].
    args.addInt32(42);
    EXPECT_EQ(UserSessionInfosRequest::fromArgs(args).toString(),
              "UserSessionInfosRequest[isNull()=true, requestId()=0, m_userId=0]");
    // Renewal needs both numbers as Int64.
    ArgList renew;
    renew.addInt32(3);
    renew.addInt64(1);
    // The expiry time is the wrong one here; the user id before it is a proper Int64.
    renew.addInt32(2);
    EXPECT_FALSE(decode(243, renew).message);
}

// Passwords, session ids, keys and tokens stay out of every text, whether
// the message reads or not.
TEST(LoginSessionMessagesTest, SecretsNeverShow)
{
    const QString password = "Pw-9!marker";
    const QString token = "tok-7f3e-marker";
    const QByteArray secretBytes("\x9c\x31\xe4\x07\x6b\xd2\x58\xaa\x13\x7e\x90\x4f\xc1\x26\xb5\x08"
                                 "\x3d\xf7\x62\x19\xae\x54\x0b\xc8\x71\x2f\x96\xe3\x4a\x05\xbd\x60",
                                 32);
    // The ways a secret could slip into a text: as it is, as hex with and without blanks, and as a
    // list of signed numbers. The last form covers the first three secret bytes, where 0x9c
    // becomes 156 - 256 = -100.
    const QStringList forms = {password,
                               token,
                               QString(secretBytes.toHex()),
                               QString(secretBytes.toHex(' ')),
                               QString(password.toUtf8().toHex()),
                               "-100, 49, -28"};
    ArgList login = LoginRequest(1, "ann", password, ClientType::Web, token, true).toArgs();
    ArgList init = InitConnectionRequest(1, secretBytes).toArgs();
    ArgList key = UdpCryptKeyChangedEvent(secretBytes).toArgs();
    struct Case
    {
        const char *name;
        qint16 code;
        ArgList args;
    };
    QList<Case> cases = {{"login", 7, login}, {"init", 78, init}, {"key", 153, key}};
    // The same items followed by a wrong one, or with the first item broken.
    for (const Case &valid : QList<Case>(cases)) {
        ArgList broken = valid.args;
        // The login's final Bool is replaced, which keeps the count at six and puts a wrong type
        // where the flag is read. The other two lists get one extra item at the end.
        if (valid.code == 7) {
            broken.removeLast();
            broken.addInt32(1);
        } else {
            broken.addInt8(1);
        }
        if (valid.code == 78) {
            // A Bool takes the place of the request id, and the loop copies over only the
            // ByteArray items. The session id thus keeps index 1 while the read already goes wrong
            // at index 0, so it must be hidden even when the reader never gets to it.
            ArgList swapped;
            swapped.addBool(true);
            for (qint64 i = 0; i < valid.args.count(); ++i) {
                QByteArray bytes;
                if (valid.args.getByteArray(i, &bytes)) {
                    swapped.addByteArray(bytes);
                }
            }
            cases.append({"swapped", valid.code, swapped});
        }
        cases.append({"broken", valid.code, broken});
    }
    for (const Case &c : cases) {
        // The code is part of the trace because three cases are named "broken".
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.code));
        LogCapture log;
        const Decoded d = decode(c.code, c.args);
        // Joins the lines captured inside decode with any that reach the outer capture, so none
        // escapes the search.
        QStringList texts = d.lines + log.messages();
        // Some damaged lists may still decode, so the debug text is searched whenever there is a
        // message; the test does not demand either outcome.
        if (d.message) {
            texts << d.message->toString();
        }
        for (const QString &text : texts) {
            for (const QString &form : forms) {
                EXPECT_FALSE(text.contains(form)) << text.toStdString();
            }
        }
    }
}

} // namespace
