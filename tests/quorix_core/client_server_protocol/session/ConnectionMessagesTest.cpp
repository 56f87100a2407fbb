/*
 * Checks the bytes, debug texts and decoding rules of the handshake, init, ping, server error and
 * UDP key messages. Golden rows fix the exact round trip. The table tests then build an ArgList,
 * let each row append its own items, and decode it under a numeric type code. Most of them are
 * about trailing items: one that is left out gets a default, while one that is read with the wrong
 * type leaves no message and two log lines.
 */
#include <gtest/gtest.h>

#include "GoldenRows.h"
#include "HandshakeRequest.h"
#include "HandshakeResponse.h"
#include "InitConnectionRequest.h"
#include "InitConnectionResponse.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "ServerErrorEvent.h"
#include "UdpCryptKeyChangedEvent.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// One repeated byte keeps the golden hex easy to compare by eye. The length prefix 20000000 is 32,
// and the debug texts show that size in place of the bytes.
const QByteArray kSessionId(32, '\x11');
const QByteArray kKey(32, '\x5a');

TEST(ConnectionMessagesTest, GoldenRows)
{
    // Request and response carry their error differently. The handshake response writes it as a
    // ByteArray after the request id, empty for no error; with an error the array is a nested item
    // list, here 2 bytes for the code and 1 + 4 + 3 for the text "old", giving the length 0a = 10.
    // The ping and init responses print an error but have no item for it. The last two rows are
    // events and start without a request id.
    const QList<GoldenRow> rows = {
        {"handshake request", make<HandshakeRequest>(5, 21, HostPort("h", 443)),
         "0100 0605000000 0615000000 1a0100000068 05bb01",
         "HandshakeRequest[requestId()=5, m_clientProtocolVersion=21, "
         "m_quorixServerHostPort=HostPort[m_host=h, m_port=443]]"},
        {"handshake response",
         make<HandshakeResponse>(5, ResponseError(), 21, 21, HostPort(), QByteArray("\xab\xcd"),
                                 QVector<qint16> {1, 2}),
         "0200 0605000000 1800000000 041500 041500 1a00000000 050000 1802000000abcd "
         "0e02000000 0100 0200",
         "HandshakeResponse[requestId()=5, " + noError()
             + ", m_minProtocolVersionSupportedByServer=21, "
               "m_maxProtocolVersionSupportedByServer=21, m_redirectHostPort=HostPort[Null], "
               "QString(m_quorixServerId.toHex())=abcd, "
               "m_networkMessageTypesSupportedByServer={1, 2}]"},
        {"handshake response with error and redirect",
         make<HandshakeResponse>(6, ResponseError("old"), 21, 21, HostPort("r", 80), QByteArray(),
                                 QVector<qint16>()),
         "0200 0606000000 180a000000 0201 1a030000006f6c64 041500 041500 1a0100000072 055000 "
         "1800000000 0e00000000",
         "HandshakeResponse[requestId()=6, "
         "error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=old], "
         "m_minProtocolVersionSupportedByServer=21, m_maxProtocolVersionSupportedByServer=21, "
         "m_redirectHostPort=HostPort[m_host=r, m_port=80], QString(m_quorixServerId.toHex())=, "
         "m_networkMessageTypesSupportedByServer={}]"},
        {"ping request", make<PingRequest>(7, 1000, 25),
         "0300 0607000000 08e803000000000000 041900",
         "PingRequest[requestId()=7, m_clientTimestampUtcInMillis=1000, "
         "m_previousRoundTripTimeInMillis=25]"},
        {"ping response", make<PingResponse>(7, 1000, 2000),
         "0400 0607000000 08e803000000000000 08d007000000000000",
         "PingResponse[requestId()=7, " + noError()
             + ", m_clientTimestampUtcInMillis=1000, m_serverTimestampUtcInMillis=2000]"},
        {"init connection request", make<InitConnectionRequest>(8, kSessionId),
         "4e00 0608000000 1820000000 "
         "1111111111111111111111111111111111111111111111111111111111111111",
         "InitConnectionRequest[requestId()=8, m_userSessionId.size()=32]"},
        {"init connection response",
         make<InitConnectionResponse>(8, InitConnectionResponse::NoSuchUserSessionError),
         "0600 0608000000 0201",
         "InitConnectionResponse[requestId()=8, " + noError() + ", m_status=1]"},
        {"server error event", make<ServerErrorEvent>("bad"), "4600 1a03000000626164",
         "ServerErrorEvent[m_explanation=bad]"},
        {"udp key", make<UdpCryptKeyChangedEvent>(kKey),
         "9900 1820000000 "
         "5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a",
         "UdpCryptKeyChangedEvent[m_udpCryptKey.size()=32]"},
    };
    checkGoldenRows(rows);
}

// The address is read only once the list has four items or more. A lone third item is therefore
// ignored whatever its type, while with four items both the host and the port must have the right
// type or the request fails.
TEST(ConnectionMessagesTest, HandshakeRequestAddressOnlyFromFourItems)
{
    struct Case
    {
        const char *name;
        // Appends what follows the request id 3 and the protocol version 21.
        std::function<void(ArgList &)> tail;
        bool ok;
        QString host;
        quint16 port;
    };
    // The row with an Int64 third item would fail if the reader looked at the host as soon as a
    // third item was there. The row with a fifth item shows that extra items do no harm, so a
    // longer request still decodes.
    const Case cases[] = {
        {"two items", [](ArgList &) {}, true, "", 0},
        {"third item of any type", [](ArgList &a) { a.addInt64(9); }, true, "", 0},
        {"host and port",
         [](ArgList &a) {
             a.addString("h");
             a.addUInt16(1);
         },
         true, "h", 1},
        {"fifth item ignored",
         [](ArgList &a) {
             a.addString("h");
             a.addUInt16(1);
             a.addBool(true);
         },
         true, "h", 1},
        {"port as Int32",
         [](ArgList &a) {
             a.addString("h");
             a.addInt32(1);
         },
         false, "", 0},
        {"host as ByteArray",
         [](ArgList &a) {
             a.addByteArray("h");
             a.addUInt16(1);
         },
         false, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(3);
        args.addInt32(21);
        c.tail(args);
        const Decoded d = decode(1, args);
        // The first expected line is built from the same list that was decoded, so it must show
        // each item, including those the reader never reached.
        if (!c.ok) {
            EXPECT_FALSE(d.message);
            EXPECT_EQ(d.lines, (QStringList {wrongArgs(args), cannotCreate("HandshakeRequest")}));
            continue;
        }
        ASSERT_TRUE(as<HandshakeRequest>(d));
        EXPECT_TRUE(d.lines.isEmpty());
        const HostPort hostPort = as<HandshakeRequest>(d)->quorixServerHostPort();
        // Holds for the short lists too: a request without an address gives an empty host and port
        // 0, which is not the same as a null HostPort. Code that wants to know whether an address
        // was sent has to look at the host or port.
        EXPECT_FALSE(hostPort.isNull());
        EXPECT_EQ(hostPort.host(), c.host);
        EXPECT_EQ(hostPort.port(), c.port);
        EXPECT_EQ(as<HandshakeRequest>(d)->clientProtocolVersion(), 21);
        // Always written in full.
        EXPECT_EQ(d.message->toArgs().count(), 4);
    }
}

// The first six items, up to the port, are required. The server id and the message type codes may
// be missing from the end, one or both. A redirect is kept only when the host is not blank and the
// port is not 0; otherwise the response is still valid but its redirect is null.
TEST(ConnectionMessagesTest, HandshakeResponseTrailingItemsAndRedirect)
{
    struct Case
    {
        const char *name;
        QString host;
        quint16 port;
        int trailing; // 0: ends after the port, 1: with the id, 2: with the codes
        // Whether the host and port above should survive as a redirect.
        bool redirect;
    };
    const Case cases[] = {
        {"ends after the port", "r", 80, 0, true},
        {"id only", "r", 80, 1, true},
        {"id and codes", "r", 80, 2, true},
        {"blank host", "  ", 80, 2, false},
        {"port 0", "r", 0, 2, false},
        {"empty host", "", 80, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(4);
        // An empty ByteArray in the error place means no error, the same 1800000000 as in the
        // golden rows.
        args.addByteArray(QByteArray());
        args.addInt16(20);
        args.addInt16(22);
        args.addString(c.host);
        args.addUInt16(c.port);
        // Items are found by position, so the codes can only come after the id. That is why
        // trailing is a level and not two flags: 2 adds the id first and then the codes.
        if (c.trailing >= 1) {
            args.addByteArray("id");
        }
        if (c.trailing >= 2) {
            args.addInt16Vector({3, -4});
        }
        const Decoded d = decode(2, args);
        const auto *response = as<HandshakeResponse>(d);
        ASSERT_TRUE(response);
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_EQ(response->minProtocolVersionSupportedByServer(), 20);
        EXPECT_EQ(response->maxProtocolVersionSupportedByServer(), 22);
        EXPECT_EQ(response->redirectHostPort().isNull(), !c.redirect);
        // A missing id and missing codes read as empty values, without a log line.
        EXPECT_EQ(response->quorixServerId(), c.trailing >= 1 ? QByteArray("id") : QByteArray());
        EXPECT_EQ(response->networkMessageTypesSupportedByServer(),
                  c.trailing >= 2 ? QVector<qint16>({3, -4}) : QVector<qint16>());
        // A dropped redirect is written as the empty host and port 0.
        const ArgList written = response->toArgs();
        // All eight items are written even if only six were read, with the host at index 4 and the
        // port at index 5.
        EXPECT_EQ(written.count(), 8);
        QString host;
        // Starts at 1 so that the 0 expected for a dropped redirect has to come from the read.
        quint16 port = 1;
        ASSERT_TRUE(written.getString(4, &host) && written.getUInt16(5, &port));
        // For the blank host this shows that the two spaces are gone after the round trip. A null
        // QString compares equal to an empty one, so QString() matches the empty item.
        EXPECT_EQ(host, c.redirect ? c.host : QString());
        EXPECT_EQ(port, c.redirect ? c.port : 0);
    }
}

// Both ping messages need a request id and an Int64 client time, and take a third item that
// defaults to 0 when absent. The type of that item differs: Int16 for the round trip of the
// request, Int64 for the server time of the response.
TEST(ConnectionMessagesTest, PingThirdItemOptional)
{
    struct Case
    {
        const char *name;
        qint16 code;
        std::function<void(ArgList &)> third;
        bool ok;
        qint64 value;
    };
    // Negative round trips are passed on as they are. The value 1 << 40 does not fit in 32 bits,
    // so a server time cut to an int on its way would fail its row.
    const Case cases[] = {
        {"request without round trip", 3, [](ArgList &) {}, true, 0},
        {"request with round trip", 3, [](ArgList &a) { a.addInt16(-3); }, true, -3},
        {"request round trip as Int32", 3, [](ArgList &a) { a.addInt32(3); }, false, 0},
        {"response without server time", 4, [](ArgList &) {}, true, 0},
        {"response with server time", 4, [](ArgList &a) { a.addInt64(1LL << 40); }, true,
         1LL << 40},
        {"response server time as Int32", 4, [](ArgList &a) { a.addInt32(3); }, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(11);
        args.addInt64(-5);
        c.third(args);
        const Decoded d = decode(c.code, args);
        if (!c.ok) {
            EXPECT_FALSE(d.message);
            EXPECT_EQ(d.lines,
                      (QStringList {wrongArgs(args),
                                    cannotCreate(c.code == 3 ? "PingRequest" : "PingResponse")}));
            continue;
        }
        ASSERT_TRUE(d.message);
        EXPECT_TRUE(d.lines.isEmpty());
        if (c.code == 3) {
            EXPECT_EQ(as<PingRequest>(d)->clientTimestampUtcInMillis(), -5);
            EXPECT_EQ(as<PingRequest>(d)->previousRoundTripTimeInMillis(), c.value);
        } else {
            EXPECT_EQ(as<PingResponse>(d)->clientTimestampUtcInMillis(), -5);
            EXPECT_EQ(as<PingResponse>(d)->serverTimestampUtcInMillis(), c.value);
            // The list has no place for an error, so a decoded ping response reports none.
            EXPECT_EQ(as<PingResponse>(d)->error(), ResponseError());
        }
        // Three for either class, also when only two were read: the default 0 is written out.
        EXPECT_EQ(d.message->toArgs().count(), 3);
    }
}

// The status travels as one signed byte. 0, 1 and 3 are the known values; any other becomes
// UnknownError and logs its number, but the response stays valid. So 3 and 4 give the same status,
// and only the log line tells them apart.
TEST(ConnectionMessagesTest, InitConnectionStatusBytes)
{
    struct Case
    {
        qint8 byte;
        InitConnectionResponse::Status status;
        bool logged;
    };
    const Case cases[] = {
        {0, InitConnectionResponse::Success, false},
        {1, InitConnectionResponse::NoSuchUserSessionError, false},
        {3, InitConnectionResponse::UnknownError, false},
        {2, InitConnectionResponse::UnknownError, true},
        {4, InitConnectionResponse::UnknownError, true},
        {-1, InitConnectionResponse::UnknownError, true},
        {-128, InitConnectionResponse::UnknownError, true},
        {127, InitConnectionResponse::UnknownError, true},
    };
    for (const Case &c : cases) {
        // Printed as an int because a qint8 would show up as a character in the trace.
        SCOPED_TRACE(int(c.byte));
        ArgList args;
        args.addInt32(12);
        args.addInt8(c.byte);
        const Decoded d = decode(6, args);
        const auto *response = as<InitConnectionResponse>(d);
        ASSERT_TRUE(response);
        // An unknown status must not be confused with a failed read, which would leave no message
        // at all.
        EXPECT_FALSE(response->isNull());
        EXPECT_EQ(response->status(), c.status);
        EXPECT_EQ(d.lines,
                  c.logged
                      ? QStringList {QStringLiteral("Unexpected statusValue: %1").arg(int(c.byte))}
                      : QStringList());
    }
    // An error answer and the null response both say UnknownError.
    const InitConnectionResponse error(3, ResponseError("no"));
    EXPECT_EQ(error.status(), InitConnectionResponse::UnknownError);
    // The last two bytes are the tag 02 and the status 3. The error text "no" is not among the
    // bytes, so the other side learns only that the status is UnknownError.
    EXPECT_EQ(error.toArgs().toByteArray().toHex(), QByteArray("06030000000203"));
}

// Lists that are too short or hold a wrong type must give no message and two lines. For messages
// that carry a key or a session id, the first line must also replace the item at that index
// instead of printing it.
TEST(ConnectionMessagesTest, NullMessagesOfBadPayloads)
{
    struct Case
    {
        const char *name;
        qint16 code;
        std::function<void(ArgList &)> fill;
        const char *className;
        // Positions in the item list, counted from 0. The key is at 0 because its event has no
        // request id; the session id follows a request id and is at 1.
        QList<qint64> secretIndexes = {};
    };
    const Case cases[] = {
        {"server error of a ByteArray", 70, [](ArgList &a) { a.addByteArray("x"); },
         "ServerErrorEvent"},
        {"empty server error", 70, [](ArgList &) {}, "ServerErrorEvent"},
        {"udp key as String",
         153,
         [](ArgList &a) { a.addString("k"); },
         "UdpCryptKeyChangedEvent",
         {0}},
        {"session id as String",
         78,
         [](ArgList &a) {
             a.addInt32(1);
             a.addString("s");
         },
         "InitConnectionRequest",
         {1}},
        {"status as Int16", 6,
         [](ArgList &a) {
             a.addInt32(1);
             a.addInt16(0);
         },
         "InitConnectionResponse"},
        {"handshake response without port", 2,
         [](ArgList &a) {
             a.addInt32(1);
             a.addByteArray({});
             a.addInt16(1);
             a.addInt16(2);
             a.addString("h");
         },
         "HandshakeResponse"},
        {"handshake response codes as Int64Vector", 2,
         [](ArgList &a) {
             a.addInt32(1);
             a.addByteArray({});
             a.addInt16(1);
             a.addInt16(2);
             a.addString("h");
             a.addUInt16(1);
             a.addByteArray({});
             // All eight items are there, but the codes have the wrong vector type. A trailing
             // item that is present and wrong fails the response; it is not treated as missing.
             a.addInt64Vector({1});
         },
         "HandshakeResponse"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        c.fill(args);
        const Decoded d = decode(c.code, args);
        EXPECT_FALSE(d.message);
        EXPECT_EQ(d.lines,
                  (QStringList {wrongArgs(args, c.secretIndexes), cannotCreate(c.className)}));
        // Checked in both directions: the word must appear when an item is secret, and must be
        // absent when nothing needs hiding, so that ordinary failures keep their full list.
        EXPECT_EQ(d.lines.at(0).contains("hidden"), !c.secretIndexes.isEmpty());
    }
}

} // namespace
