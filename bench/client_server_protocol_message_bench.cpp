// The message core against the least it could cost: a small request read
// and written against the same items through ArgList alone, a message with
// a large byte array against memcpy of its bytes, and the copy of a large
// event against the copy of an empty one. Each pair is timed side by side
// in the same run; the counters give both and their ratio.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtEndian>

#include <memory>

#include "BenchSupport.h"
#include "NetworkMessage.h"
#include "ServerErrorEvent.h"
#include "SetUserAdminRoleRequest.h"
#include "impl/MessageCodec.h"
#include "serialization/ArgList.h"

using namespace client_server_protocol;

namespace bench_messages {

// An event that carries one opaque block, as attachment chunks and frames do.
class BulkBenchEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AudioFrameEvent;

    explicit BulkBenchEvent(const QByteArray &data)
        : NetworkMessage(kType, false)
        , m_data(data)
    { }

    static BulkBenchEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &data() const { return m_data; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BulkBenchEvent()
        : NetworkMessage(kType, true)
    { }

    QByteArray m_data;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::eventTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {Field<&BulkBenchEvent::m_data> {"m_data.size()", Print::Size}};
    }
};

QUORIX_MESSAGE(BulkBenchEvent)

} // namespace bench_messages

namespace {

using bench_messages::BulkBenchEvent;
using bench_support::timeSideBySide;

constexpr int kSmallRounds = 1000;

// Decoding and encoding of the 21-byte request, against parsing the same
// payload into an ArgList, getting its three items, and writing them back.
void BM_SmallRequestAgainstArgList(benchmark::State &state)
{
    const QByteArray bytes = SetUserAdminRoleRequest(9, 42, true).toByteArray();
    const auto message = [&bytes] {
        qsizetype total = 0;
        for (int i = 0; i < kSmallRounds; ++i) {
            std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(bytes));
            total += decoded->toByteArray().size();
        }
        return total;
    };
    const auto argList = [&bytes] {
        qsizetype total = 0;
        for (int i = 0; i < kSmallRounds; ++i) {
            ArgList args;
            ArgList::fromByteArray(QByteArray::fromRawData(bytes.constData() + 2, bytes.size() - 2),
                                   &args);
            qint32 requestId = 0;
            qint64 userId = 0;
            bool isAdmin = false;
            if (!args.getInt32(0, &requestId) || !args.getInt64(1, &userId)
                || !args.getBool(2, &isAdmin)) {
                return qsizetype(-1);
            }
            ArgList out;
            out.addInt32(requestId);
            out.addInt64(userId);
            out.addBool(isAdmin);
            QByteArray written;
            written.reserve(2 + 19);
            written.append(bytes.constData(), 2);
            written.append(out.toByteArray());
            total += written.size();
        }
        return total;
    };
    timeSideBySide(state, message, argList, "message_ms", "arg_list_ms", "arg_list_over_message");
}
BENCHMARK(BM_SmallRequestAgainstArgList)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The decoder's steps for a class outside the registry, then its encoding,
// against one memcpy of the message's bytes.
void BM_LargeByteArrayAgainstMemcpy(benchmark::State &state)
{
    const QByteArray bytes = BulkBenchEvent(QByteArray(1 << 20, 'q')).toByteArray();
    bench_support::CopyBuffers buffers(size_t(bytes.size()));
    const auto message = [&bytes] {
        ArgList args;
        ArgList::fromByteArray(QByteArray::fromRawData(bytes.constData() + 2, bytes.size() - 2),
                               &args);
        std::unique_ptr<BulkBenchEvent> decoded(new BulkBenchEvent(BulkBenchEvent::fromArgs(args)));
        return decoded->toByteArray().size();
    };
    const auto copy = [&buffers] { return buffers.timedCopy(); };
    timeSideBySide(state, message, copy, "message_ms", "memcpy_ms", "memcpy_over_message");
    bench_support::checkAtLeast("1 MiB message decoded and encoded, over memcpy",
                                state.counters["memcpy_over_message"], 0.2);
}
BENCHMARK(BM_LargeByteArrayAgainstMemcpy)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Copying shares the payload: a 1 MiB event clones about as fast as an
// empty one.
void BM_CloneLargeAgainstEmptyEvent(benchmark::State &state)
{
    const ServerErrorEvent large(QString(1 << 19, QLatin1Char('e')));
    const ServerErrorEvent empty {QString()};
    const auto cloneOf = [](const NetworkMessage &event) {
        return [&event] {
            qsizetype total = 0;
            for (int i = 0; i < kSmallRounds; ++i) {
                std::unique_ptr<NetworkMessage> copy(event.clone());
                total += qsizetype(copy->type().value());
            }
            return total;
        };
    };
    timeSideBySide(state, cloneOf(large), cloneOf(empty), "large_ms", "empty_ms",
                   "empty_over_large");
}
BENCHMARK(BM_CloneLargeAgainstEmptyEvent)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The allocator stays as the server runs it: a 1 MiB block comes fresh
    // from the kernel each time, and what that costs is part of the figure.
    return bench_support::runBenchmarks(argc, argv);
}
