#include <gtest/gtest.h>

#include <QtEndian>

#include <memory>
#include <ostream>

#include "HeapPeak.h"
#include "LogCapture.h"
#include "MessageChecks.h"
#include "NetworkMessage.h"
#include "ProtocolTestPrinters.h"
#include "impl/MessageCodec.h"
#include "impl/MessageRegistry.h"

using namespace client_server_protocol;

namespace {

// Large enough that a reader building many times what it was sent stands
// out against the bound, small enough that every class runs through every
// payload quickly under the sanitizers.
constexpr qsizetype kFrame = 1 << 20;

QByteArray le32(qint32 value)
{
    const qint32 v = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&v), 4);
}

// Payloads of a megabyte that are valid lists, built to make a reader build
// much more than it was sent.
struct Hostile
{
    const char *name;
    QByteArray payload;
};

QList<Hostile> hostilePayloads()
{
    QList<Hostile> result;
    result.append({"bools", QByteArray("\x01\x01", 2).repeated(kFrame / 2)});
    result.append({"empty byte arrays", QByteArray("\x18\0\0\0\0", 5).repeated(kFrame / 5)});
    const qint32 strings = qint32((kFrame - 5) / 4);
    result.append(
        {"string list of empty strings",
         QByteArray(1, char(27)) + le32(strings) + QByteArray(qsizetype(strings) * 4, '\0')});
    result.append({"one long string",
                   QByteArray(1, char(26)) + le32(kFrame - 5) + QByteArray(kFrame - 5, 'a')});
    const qint32 shorts = qint32((kFrame - 5) / 2);
    result.append(
        {"int16 vector",
         QByteArray(1, char(14)) + le32(shorts) + QByteArray(qsizetype(shorts) * 2, '\x07')});
    // Nested lists as deep as the bytes allow, innermost empty.
    QByteArray nested;
    const int depth = int(kFrame / 5);
    for (int i = 0; i < depth; ++i) {
        nested.append(char(22));
        nested.append(le32(qint32((depth - 1 - i) * 5)));
    }
    result.append({"deep nesting", nested});
    return result;
}

// One registered class: its name and two heads, the bare type code and its
// whole sample, so that its reading gets past the head and meets the hostile
// item.
struct RegisteredClass
{
    std::string name;
    QList<QByteArray> heads;
};

void PrintTo(const RegisteredClass &registered, std::ostream *out)
{
    *out << registered.name;
}

QList<RegisteredClass> registeredClasses()
{
    QList<RegisteredClass> result;
    // A class the decoder does not read, or whose code is outside the type
    // table, never parses what follows its code.
#define HEADS_OF(Class, ErrorResponseClass) \
    if (message_checks::isReadable<Class> && message_checks::isInTypeTable(Class::kType)) { \
        const QByteArray sample \
            = client_server_protocol_impl::MessageCodec<Class>::sample().toByteArray(); \
        result.append({#Class, {sample.left(2), sample}}); \
    }
    QUORIX_MESSAGE_CLASSES(HEADS_OF)
#undef HEADS_OF
    return result;
}

const QList<Hostile> &hostilePayloadsOnce()
{
    static const QList<Hostile> payloads = hostilePayloads();
    return payloads;
}

class HostileInputPerClassTest : public testing::TestWithParam<RegisteredClass>
{
};

TEST_P(HostileInputPerClassTest, DecodingStaysWithinSixteenTimesTheInput)
{
    if (!HeapPeak::isAvailable()) {
        GTEST_SKIP() << "needs the sanitizer allocator";
    }
    for (const QByteArray &head : GetParam().heads) {
        for (const Hostile &hostile : hostilePayloadsOnce()) {
            SCOPED_TRACE(hostile.name);
            SCOPED_TRACE(head.toHex().toStdString());
            const QByteArray bytes = head + hostile.payload;
            LogCapture log;
            const qint64 peak = HeapPeak::measure([&bytes] {
                std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(bytes));
            });
            EXPECT_LE(peak, 16 * bytes.size() + (1 << 20)) << peak;
            if (QByteArray(hostile.name) == "bools") {
                // The parse itself keeps an offset per item: the hook sees it.
                EXPECT_GE(peak, 4 * hostile.payload.size() / 2);
            }
            // Each log line is short, whatever was sent.
            for (const QString &line : log.messages()) {
                EXPECT_LT(line.size(), 8192);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredClass, HostileInputPerClassTest,
                         testing::ValuesIn(registeredClasses()),
                         [](const testing::TestParamInfo<RegisteredClass> &info) {
                             return info.param.name;
                         });

// Bytes a peer may send that are no list at all, or barely one.
TEST(HostileInputTest, MalformedPayloads)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"negative length",
         QByteArray::fromHex("ae00"
                             "0609000000"
                             "18ffffffff")},
        {"length past the end",
         QByteArray::fromHex("ae00"
                             "0609000000"
                             "18ffffff7f00")},
        {"count past the end",
         QByteArray::fromHex("4600"
                             "1b0000ff7f")},
        {"nested list longer than its parent",
         QByteArray::fromHex("4600"
                             "160a000000"
                             "1606000000"
                             "0601000000")},
        {"unknown tag",
         QByteArray::fromHex("ae00"
                             "2400")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(c.bytes));
        EXPECT_FALSE(message);
        EXPECT_EQ(log.messages(), QStringList {"Cannot create args"});
    }
}

} // namespace
