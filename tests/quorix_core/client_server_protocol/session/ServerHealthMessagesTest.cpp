/*
 * Checks the bytes, debug text and decoding rules of the server health, ping statistics and crash
 * report messages. Shared health constants give the same fifteen figures as an object, as hex and
 * as text, so encoding, decoding and printing are measured against one set of values. The other
 * tests feed hand-built argument lists to decode and compare the message and log lines. Strictness
 * differs by message: the health response tolerates missing trailing items, the crash simulation
 * request accepts whatever it is given here, and the remaining ones reject a wrong item type.
 */
#include <gtest/gtest.h>

#include "DeleteServerCrashReportsRequest.h"
#include "GoldenRows.h"
#include "PingScoresRequest.h"
#include "PingTimesRequest.h"
#include "ServerCrashReportsRequest.h"
#include "ServerCrashReportsResponse.h"
#include "ServerHealthRequest.h"
#include "ServerHealthResponse.h"
#include "SimulateServerCrashRequest.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// The figures differ from each other, apart from the pairs 1 and 1.0, 2 and 2.0, which have
// different types, so a swapped field shows up in the bytes or the text. 0.5, 1.0 and 2.0 are
// exact in binary, which keeps the hex exact too.
const QuorixServerHealth kHealth(1, 2, 3, 4, 5, 6, 7, 8, 0.5, 1.0, 2.0, 9, 10, 11, 12);
// One byte array item: type byte 18, then the length, then the nested items. Eight Int64 and three
// doubles take 9 bytes each and four Int32 take 5 each, so 72 + 27 + 20 = 119, which is 0x77.
// Adding or resizing a figure changes that length as well.
const char kHealthHex[] = "1877000000 "
                          "080100000000000000 080200000000000000 080300000000000000 "
                          "080400000000000000 080500000000000000 080600000000000000 "
                          "080700000000000000 080800000000000000 "
                          "0b000000000000e03f 0b000000000000f03f 0b0000000000000040 "
                          "0609000000 060a000000 060b000000 060c000000";
// Whole doubles print without a fraction, so 1.0 and 2.0 appear as 1 and 2.
const char kHealthText[]
    = "QuorixServerHealth[m_serverUptimeInMillis=1, m_samplingTimestampInMillis=2, "
      "m_totalDiskSpaceInBytes=3, m_diskSpaceUsedByDatabaseInBytes=4, "
      "m_diskSpaceUsedByAttachmentsInBytes=5, m_totalRamInBytes=6, m_freeRamInBytes=7, "
      "m_ramUsedByCurrentProcessInBytes=8, m_totalCpuUsageInPercents=0.5, "
      "m_cpuUsageByCurrentProcessInPercents=1, m_cpuUsageByMainThreadInPercents=2, "
      "m_tcpDataInputInBytesPerSecond=9, m_tcpDataOutputInBytesPerSecond=10, "
      "m_udpDataInputInBytesPerSecond=11, m_udpDataOutputInBytesPerSecond=12]";

TEST(ServerHealthMessagesTest, GoldenRows)
{
    // A named local, because the row below takes a pointer into it with constData(), which has to
    // stay valid until the rows are checked.
    const QByteArray healthHex = QByteArray("9000 0603000000 ") + kHealthHex
        + " 1a03000000322e35 041500 041500 08e803000000000000 0604000000 0602000000";
    // Codes are written low byte first, so 9000 is 144 and 0201 is 258, the numbers passed to
    // decode further down. The crash response alone has a trailing false; its code, 158, is one
    // that createFromByteArray does not read back.
    const QList<GoldenRow> rows = {
        {"health request", make<ServerHealthRequest>(3), "8f00 0603000000",
         "ServerHealthRequest[requestId()=3]"},
        {"health response", make<ServerHealthResponse>(3, kHealth, "2.5", 21, 21, 1000, 4, 2),
         healthHex.constData(),
         "ServerHealthResponse[requestId()=3, " + noError()
             + ", m_quorixServerHealth=" + kHealthText
             + ", m_quorixServerVersion=2.5, m_quorixServerMinProtocolVersion=21, "
               "m_quorixServerMaxProtocolVersion=21, m_quorixServerUptimeInMillis=1000, "
               "m_numberOfTcpConnections=4, m_numberOfUserSessions=2]"},
        {"crash request", make<SimulateServerCrashRequest>(3, 1), "9d00 0603000000 0201",
         "SimulateServerCrashRequest[requestId()=3, m_crashThreadType=1]"},
        {"crash response", make<SimulateServerCrashResponse>(3, ResponseError()),
         "9e00 0603000000 1800000000",
         "SimulateServerCrashResponse[requestId()=3, " + noError() + "]", false},
        {"ping scores", make<PingScoresRequest>(3), "9500 0603000000",
         "PingScoresRequest[requestId()=3]"},
        {"ping times", make<PingTimesRequest>(3, 64), "9700 0603000000 0640000000",
         "PingTimesRequest[requestId()=3, m_maxPingTimesCount=64]"},
        {"crash reports", make<ServerCrashReportsRequest>(3, 5), "0101 0603000000 0605000000",
         "ServerCrashReportsRequest[requestId()=3, m_limit=5]"},
        {"crash reports response",
         make<ServerCrashReportsResponse>(3, QStringList {"File: a", "b"}),
         "0201 0603000000 1b02000000 0700000046696c653a2061 0100000062",
         "ServerCrashReportsResponse[requestId()=3, " + noError() + ", m_crashReports.size()=2]"},
        {"delete crash reports", make<DeleteServerCrashReportsRequest>(3), "0301 0603000000",
         "DeleteServerCrashReportsRequest[requestId()=3]"},
        {"delete crash reports response",
         make<DeleteServerCrashReportsResponse>(3, ResponseError()), "0401 0603000000 1800000000",
         "DeleteServerCrashReportsResponse[requestId()=3, " + noError() + "]"},
    };
    checkGoldenRows(rows);
}

// The last three items, uptime, connections and sessions, count as a group. With fewer than all
// eight items they stay 0, even if some of them are present.
TEST(ServerHealthMessagesTest, HealthResponseItemCounts)
{
    struct Case
    {
        const char *name;
        // Appends what follows the five leading items.
        std::function<void(ArgList &)> tail;
        bool ok;
        qint64 uptime;
        qint32 connections;
    };
    // Item numbers in the names count from zero, so item 5 is the uptime and item 6 the
    // connections. Once eight items are present their types are checked, and a wrong one fails the
    // whole response instead of leaving zeros.
    const Case cases[] = {
        {"five items", [](ArgList &) {}, true, 0, 0},
        {"six items ignored", [](ArgList &a) { a.addInt64(5); }, true, 0, 0},
        {"seven items ignored",
         [](ArgList &a) {
             a.addInt64(5);
             a.addInt32(6);
         },
         true, 0, 0},
        {"eight items",
         [](ArgList &a) {
             a.addInt64(5);
             a.addInt32(6);
             a.addInt32(7);
         },
         true, 5, 6},
        {"item 6 as Int64",
         [](ArgList &a) {
             a.addInt64(5);
             a.addInt64(6);
             a.addInt32(7);
         },
         false, 0, 0},
        {"item 5 as Int32",
         [](ArgList &a) {
             a.addInt32(5);
             a.addInt32(6);
             a.addInt32(7);
         },
         false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(4);
        // Drops the type byte and the four length bytes, because addByteArray writes its own. What
        // remains is the 119 byte payload.
        args.addByteArray(hexBytes(kHealthHex).mid(5));
        args.addString("v");
        args.addInt16(20);
        args.addInt16(21);
        c.tail(args);
        const Decoded d = decode(144, args);
        if (!c.ok) {
            EXPECT_FALSE(d.message);
            // The parentheses around the list keep its commas from being taken as separate macro
            // arguments.
            EXPECT_EQ(d.lines,
                      (QStringList {wrongArgs(args), cannotCreate("ServerHealthResponse")}));
            continue;
        }
        const auto *response = as<ServerHealthResponse>(d);
        ASSERT_TRUE(response);
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_EQ(response->quorixServerHealth().toString(), kHealthText);
        EXPECT_EQ(response->quorixServerUptimeInMillis(), c.uptime);
        EXPECT_EQ(response->numberOfTcpConnections(), c.connections);
        // Only the row with eight items has an uptime other than 0, and it sends 7 sessions.
        EXPECT_EQ(response->numberOfUserSessions(), c.ok && c.uptime ? 7 : 0);
        // Writing puts out all eight items, even when the response was read from five.
        EXPECT_EQ(response->toArgs().count(), 8);
    }
}

// A health payload that cannot be read fails the whole response and logs from the inside out: the
// payload, the health object, then the response.
TEST(ServerHealthMessagesTest, HealthBytesThatDoNotParse)
{
    struct Case
    {
        const char *name;
        QByteArray health;
        QString first;
    };
    // One figure short of the fifteen. The list itself parses, so the complaint is about its
    // arguments and prints them.
    ArgList short14;
    for (int i = 0; i < 14; ++i) {
        short14.addInt64(i);
    }
    const Case cases[] = {
        {"no list", "\xff", "Cannot create args"},
        {"empty", QByteArray(), "Cannot create args"},
        {"fourteen figures", short14.toByteArray(), wrongArgs(short14)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(4);
        args.addByteArray(c.health);
        args.addString("v");
        args.addInt16(20);
        args.addInt16(21);
        const Decoded d = decode(144, args);
        EXPECT_FALSE(d.message);
        // Guards the three at() calls below and prints the lines actually logged when the count is
        // off.
        ASSERT_EQ(d.lines.size(), 3) << d.lines.join("\n").toStdString();
        // For the empty payload just the number of lines and the last two are compared.
        if (!c.health.isEmpty()) {
            EXPECT_EQ(d.lines.at(0), c.first);
        }
        EXPECT_EQ(d.lines.at(1), "Cannot create RuzeZozivuZavove from QByteArray");
        EXPECT_EQ(d.lines.at(2), cannotCreate("ServerHealthResponse"));
    }
}

TEST(ServerHealthMessagesTest, CrashRequestNeverFails)
{
    struct Case
    {
        const char *name;
        std::function<void(ArgList &)> fill;
        qint32 requestId;
        qint8 crashThreadType;
    };
    // Missing or mistyped items read as 0 and log nothing, and unknown thread types such as -7
    // pass through unchanged. In the last row the request id cannot be read, and the valid Int8
    // after it is then not used either: both fields are 0.
    const Case cases[] = {
        {"no items", [](ArgList &) {}, 0, 0},
        {"request id alone", [](ArgList &a) { a.addInt32(8); }, 8, 0},
        {"worker thread",
         [](ArgList &a) {
             a.addInt32(8);
             a.addInt8(1);
         },
         8, 1},
        {"other value",
         [](ArgList &a) {
             a.addInt32(8);
             a.addInt8(-7);
         },
         8, -7},
        {"type as Int32",
         [](ArgList &a) {
             a.addInt32(8);
             a.addInt32(1);
         },
         8, 0},
        {"request id as Int64",
         [](ArgList &a) {
             a.addInt64(8);
             a.addInt8(1);
         },
         0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        c.fill(args);
        const Decoded d = decode(157, args);
        const auto *request = as<SimulateServerCrashRequest>(d);
        ASSERT_TRUE(request);
        EXPECT_TRUE(d.lines.isEmpty());
        // Holds even for the row with no items, so isNull() cannot tell an empty request from a
        // filled one.
        EXPECT_FALSE(request->isNull());
        EXPECT_EQ(request->requestId(), c.requestId);
        EXPECT_EQ(request->crashThreadType(), c.crashThreadType);
    }
}

TEST(ServerHealthMessagesTest, RequestsOfOneNumber)
{
    // Both requests carry an Int32 after the request id, the ping count for 151 and the limit for
    // 257. An Int64 is refused even though 2 would fit.
    for (const qint16 code : {151, 257}) {
        SCOPED_TRACE(code);
        ArgList args;
        args.addInt32(1);
        args.addInt64(2);
        const Decoded d = decode(code, args);
        EXPECT_FALSE(d.message);
        ASSERT_EQ(d.lines.size(), 2);
        EXPECT_EQ(d.lines.at(0), wrongArgs(args));
    }
    // The crash reports response wants a string list, and a single string does not stand in for a
    // list of one.
    ArgList reports;
    reports.addInt32(1);
    reports.addString("only one");
    EXPECT_FALSE(decode(258, reports).message);
}

} // namespace
