/*
 * Pins the behaviour of the NetworkMessage base with real messages: finding the type from bytes,
 * the exact wire form, the reading of argument lists, the refusals of the decoder, request ids,
 * the session id hash and cloning. Most tests are tables of named cases, each run under
 * SCOPED_TRACE with a fresh LogCapture, and they compare log lines as strictly as results. Wire
 * bytes are written as hex in the order they are sent: a two-byte type code with the low byte
 * first, then tagged items.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSet>

#include <memory>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "NetworkMessage.h"
#include "ProtocolTestPrinters.h"
#include "ServerErrorEvent.h"
#include "SetUserAdminRoleRequest.h"

using namespace client_server_protocol;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST(NetworkMessageTest, TypeOfSerializedBytes)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        NetworkMessageType::Value type;
        QStringList logs;
    };
    // The code is a signed 16-bit number with the low byte first: 0700 is 7, 0001 is 256, 7601 is
    // 374 and ffff is -1. Bytes after the second play no part, as the trailing ff of "high byte"
    // shows. The log texts are matched exactly, including the missing space in "least2".
    const Case cases[] = {
        {"empty",
         QByteArray(),
         NetworkMessageType::Unknown,
         {"serializedNetworkMessage.length() too small: 0. Must be at least2."}},
        {"one byte",
         hex("07"),
         NetworkMessageType::Unknown,
         {"serializedNetworkMessage.length() too small: 1. Must be at least2."}},
        {"login", hex("0700"), NetworkMessageType::LoginRequest, {}},
        {"high byte", hex("0001ff"), NetworkMessageType::InviteDeclinedEvent, {}},
        {"minus one", hex("ffff"), NetworkMessageType::Unknown, {"Unexpected value: -1"}},
        {"outside the table", hex("7601"), NetworkMessageType::Unknown, {"Unexpected value: 374"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(NetworkMessage::type(c.bytes).value(), c.type);
        EXPECT_EQ(log.messages(), c.logs);
    }
}

TEST(NetworkMessageTest, WireFormAndDebugTextOfTheExamples)
{
    // The pointer to the base class lets one table hold messages of different classes.
    struct Case
    {
        const char *name;
        std::shared_ptr<NetworkMessage> message;
        QByteArray bytes;
        const char *text;
    };
    // In the first case ae00 is code 174, 06 marks the Int32 request id 9, 08 the Int64 user id 42
    // and 01 the flag. A response without an error still writes its error item, tag 18 with length
    // 0. With an error that item is 10 bytes long: 02 01 for the code, then tag 1a, a four-byte
    // length of 3 and "abc". The debug text of the request leaves out its request id.
    const Case cases[] = {
        {"admin role request", std::make_shared<SetUserAdminRoleRequest>(9, 42, true),
         hex("ae00"
             "0609000000"
             "082a00000000000000"
             "0101"),
         "SetUserAdminRoleRequest[m_userId=42, m_isAdmin=true]"},
        {"bare response", std::make_shared<SetUserAdminRoleResponse>(7, ResponseError()),
         hex("af00"
             "0607000000"
             "1800000000"),
         "SetUserAdminRoleResponse[requestId()=7, "
         "error()=ResponseError[m_errorCode.name()=NoError, "
         "m_errorText=]]"},
        {"response with error",
         std::make_shared<SetUserAdminRoleResponse>(7, ResponseError(QStringLiteral("abc"))),
         hex("af00"
             "0607000000"
             "180a000000"
             "02011a03000000616263"),
         "SetUserAdminRoleResponse[requestId()=7, error()=ResponseError[m_errorCode.name()="
         "CommonError, m_errorText=abc]]"},
        {"server error event", std::make_shared<ServerErrorEvent>(QStringLiteral("Login first")),
         hex("4600"
             "1a0b0000004c6f67696e206669727374"),
         "ServerErrorEvent[m_explanation=Login first]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as hex so that a failure prints readable bytes.
        EXPECT_EQ(c.message->toByteArray().toHex(), c.bytes.toHex());
        EXPECT_EQ(c.message->toString(), QLatin1String(c.text));
        // Starts after the message has been written, so the empty log checked below covers
        // decoding and the debug text of the result.
        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(c.bytes));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->type(), c.message->type());
        EXPECT_EQ(decoded->toString(), QLatin1String(c.text));
        EXPECT_TRUE(log.messages().isEmpty());
    }
}

TEST(NetworkMessageTest, FromArgsOfTheAdminRolePair)
{
    // Builds a list from small functions that each add one item. The fold over the comma operator
    // runs them from left to right, so the arguments stand in item order.
    auto args = [](auto... adders) {
        ArgList list;
        (adders(list), ...);
        return list;
    };
    auto i32 = [](qint32 v) { return [v](ArgList &l) { l.addInt32(v); }; };
    auto i64 = [](qint64 v) { return [v](ArgList &l) { l.addInt64(v); }; };
    auto flag = [](bool v) { return [v](ArgList &l) { l.addBool(v); }; };
    // Keeps just the pointer, which is enough for the string literals passed here.
    auto str = [](const char *v) { return [v](ArgList &l) { l.addString(v); }; };
    auto bytes = [](const QByteArray &v) { return [v](ArgList &l) { l.addByteArray(v); }; };

    struct Case
    {
        const char *name;
        ArgList args;
        bool ok;
    };
    // Extra items at the end are ignored, but a missing item or a different integer width refuses
    // the message: an Int32 42 is not accepted where an Int64 is expected.
    const Case requests[] = {
        {"surplus item ignored", args(i32(9), i64(42), flag(true), str("x")), true},
        {"user id as int32", args(i32(9), i32(42), flag(true)), false},
        {"flag missing", args(i32(9), i64(42)), false},
        {"empty", ArgList(), false},
    };
    for (const Case &c : requests) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const SetUserAdminRoleRequest request = SetUserAdminRoleRequest::fromArgs(c.args);
        EXPECT_EQ(request.isNull(), !c.ok);
        if (c.ok) {
            EXPECT_EQ(request.requestId(), 9);
            EXPECT_EQ(request.userId(), 42);
            EXPECT_TRUE(request.isAdmin());
            EXPECT_TRUE(log.messages().isEmpty());
        } else {
            // A refused list leaves nothing behind from the items that could be read: the request
            // id is 0 although 9 stood first in two of the lists.
            EXPECT_EQ(request.requestId(), 0);
            EXPECT_EQ(request.toString(), "SetUserAdminRoleRequest[Null]");
            ASSERT_EQ(log.entries().size(), 1);
            EXPECT_EQ(log.entries().at(0).type, QtCriticalMsg);
            EXPECT_EQ(log.entries().at(0).message,
                      QStringLiteral("Wrong args: \"%1\"").arg(c.args.toString()));
            // The log entry must name the fromArgs of this very class, so the line has to be
            // logged from there and not from a shared helper. A substring is enough, as the
            // compiler may put the return type around the signature.
            EXPECT_TRUE(log.entries().at(0).function.contains(
                "client_server_protocol::SetUserAdminRoleRequest::fromArgs(const ArgList&)"))
                << log.entries().at(0).function.toStdString();
        }
    }
    // The error item is required and must be a byte array. Empty bytes mean no error, while an
    // empty string is refused for its type.
    const Case responses[] = {
        {"lone request id", args(i32(7)), false},
        {"empty error bytes", args(i32(7), bytes(QByteArray())), true},
        {"error as a string", args(i32(7), str("")), false},
    };
    for (const Case &c : responses) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const SetUserAdminRoleResponse response = SetUserAdminRoleResponse::fromArgs(c.args);
        EXPECT_EQ(response.isNull(), !c.ok);
        // Holds for the refused lists too, so a null response reports no error. Callers have to
        // ask isNull() to tell the two apart.
        EXPECT_EQ(response.error(), ResponseError());
        EXPECT_EQ(log.messages().size(), c.ok ? 0 : 1);
        if (!c.ok) {
            EXPECT_EQ(response.toString(), "SetUserAdminRoleResponse[Null]");
        }
    }
}

// Follows the decoder through its steps and checks where it stops: type code, class for that code,
// parsing of the items, and fromArgs of the class. The log lines show which step refused.
TEST(NetworkMessageTest, DecoderRefusals)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList logs;
    };
    // Code zero comes with a broken payload but logs no "Cannot create args", so the items are not
    // looked at before the type is known. 4b00 is 75 and cc00 is 204, both in the type table but
    // not decodable. In "last item cut short" the Int64 has seven of its eight bytes. In "payload
    // does not fit" the items parse, but the user id is an Int32, so both fromArgs and the decoder
    // log a line.
    const Case cases[] = {
        {"empty",
         QByteArray(),
         {"serializedNetworkMessage.length() too small: 0. Must be at least2.",
          "NetworkMessageType::Unknown is unexpected"}},
        {"one byte",
         hex("ae"),
         {"serializedNetworkMessage.length() too small: 1. Must be at least2.",
          "NetworkMessageType::Unknown is unexpected"}},
        {"code zero, payload never parsed",
         hex("0000ff"),
         {"NetworkMessageType::Unknown is unexpected"}},
        {"code five",
         hex("0500"),
         {"Unexpected value: 5", "NetworkMessageType::Unknown is unexpected"}},
        {"code 374",
         hex("7601"
             "0609000000"),
         {"Unexpected value: 374", "NetworkMessageType::Unknown is unexpected"}},
        {"class without reader", hex("4b00ff"), {"Unhandled case: \"75\""}},
        {"name without class", hex("cc00"), {"Unhandled case: \"204\""}},
        {"tag zero", hex("ae0000"), {"Cannot create args"}},
        {"last item cut short",
         hex("ae00"
             "0609000000"
             "082a000000000000"),
         {"Cannot create args"}},
        {"payload does not fit",
         hex("ae00"
             "0609000000"
             "062a000000"
             "0101"),
         {"Wrong args: \"ArgList[Int32:9, Int32:42, Bool:true]\"",
          "Cannot create SetUserAdminRoleRequest from QByteArray"}},
        {"event without its item",
         hex("4600"),
         {"Wrong args: \"ArgList[]\"", "Cannot create ServerErrorEvent from QByteArray"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The pointer is owned at once, so a message that is decoded by mistake fails the test
        // without leaking.
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(c.bytes));
        EXPECT_FALSE(message);
        EXPECT_EQ(log.messages(), c.logs);
        for (const LogCapture::Entry &entry : log.entries()) {
            // Refusals are logged as critical and without a category of their own.
            EXPECT_EQ(entry.type, QtCriticalMsg);
            EXPECT_EQ(entry.category, "default");
        }
    }
}

TEST(NetworkMessageTest, RequestIdsAreDistinctAcrossThreads)
{
    // The counter is shared by the whole process and other tests may have used it, so the checks
    // are relative to this value.
    const qint32 first = Request::nextRequestId();
    EXPECT_EQ(Request::nextRequestId(), first + 1);
    EXPECT_EQ(Request::nextRequestId(), first + 2);
    constexpr int kThreads = 5;
    constexpr int kIds = 20000;
    // Sized before the threads start, so the outer vector does not move and each thread appends
    // only to its own list.
    std::vector<std::vector<qint32>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < kIds; ++i) {
                ids[t].push_back(Request::nextRequestId());
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    // A set drops duplicates, so reaching the full 5 * 20000 = 100000 entries means that no id was
    // given out twice.
    QSet<qint32> all;
    for (const std::vector<qint32> &list : ids) {
        for (qint32 id : list) {
            all.insert(id);
        }
    }
    EXPECT_EQ(all.size(), kThreads * kIds);
    // Also shows that no id was skipped: three were taken above and 100000 by the threads. If
    // first were 1, the next id would be 100004. Nothing else may draw ids while this test runs.
    EXPECT_EQ(Request::nextRequestId(), first + 3 + kThreads * kIds);
}

TEST(NetworkMessageTest, UserSessionIdHash)
{
    const QByteArray sessionId(32, '\x5c');
    const QByteArray hash = NetworkMessage::userSessionIdHash(sessionId);
    EXPECT_EQ(hash.size(), 16);
    // The hash is SHA-1 cut from 20 to 16 bytes.
    EXPECT_EQ(hash, QCryptographicHash::hash(sessionId, QCryptographicHash::Sha1).left(16));
    // An empty id is hashed like any other input and is not answered with an empty result.
    EXPECT_EQ(NetworkMessage::userSessionIdHash(QByteArray()).toHex(),
              QByteArray("da39a3ee5e6b4b0d3255bfef95601890"));
}

TEST(NetworkMessageTest, CloneOfUnknownAndUnbuiltCodes)
{
    // Only an object of another class can carry such a code: a test class
    // built on the bases.
    class Stray : public NetworkMessage
    {
    public:
        explicit Stray(NetworkMessageType type)
            : NetworkMessage(type, false)
        { }
        ArgList toArgs() const override { return ArgList(); }
        QString toString() const override { return QString(); }
    };
    // Stray does not override clone(), so the base picks the class from the type code. Neither
    // code leads to a class: 204 has a name in the table but nothing to build. Both calls return
    // null and log one line.
    LogCapture log;
    EXPECT_EQ(Stray(NetworkMessageType::Unknown).clone(), nullptr);
    EXPECT_EQ(Stray(NetworkMessageType::SetTextMessageReadTimestampsRequest).clone(), nullptr);
    EXPECT_EQ(
        log.messages(),
        (QStringList {"NetworkMessageType::Unknown is unexpected", "Unhandled case: \"204\""}));
}

} // namespace
