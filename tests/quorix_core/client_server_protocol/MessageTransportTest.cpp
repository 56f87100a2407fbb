/*
 * Moves the samples of the registered messages between threads and through a local TCP connection,
 * and compares them byte for byte with what went in. sampleBytes() supplies the input for both
 * tests as a list whose order matters, because results are matched to samples by index. Worker
 * threads only record results; the comparisons with gtest macros run on the main thread after
 * join().
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "MessageChecks.h"
#include "NetworkMessage.h"
#include "ProtocolTestPrinters.h"
#include "WaitUntil.h"
#include "impl/MessageCodec.h"
#include "impl/MessageRegistry.h"
#include "serialization/DataFrame.h"

using namespace client_server_protocol;

namespace {

// The byte form of the sample of every registered class the decoder reads
// (its code in the type table).
QList<QByteArray> sampleBytes()
{
    QList<QByteArray> result;
// This is an ordinary if, so sample() and toByteArray() must compile for every row, including
// those the condition leaves out.
#define SAMPLE_OF(Class, ErrorResponseClass) \
    if (message_checks::isReadable<Class> && message_checks::isInTypeTable(Class::kType)) { \
        result.append(client_server_protocol_impl::MessageCodec<Class>::sample().toByteArray()); \
    }
    QUORIX_MESSAGE_CLASSES(SAMPLE_OF)
#undef SAMPLE_OF
    return result;
}

// Five threads decode, clone and hand their copies to each other; each
// deletes what another made, while the decoded originals die first.
TEST(MessageTransportTest, FiveThreadsDecodeCloneAndDeleteEachOthersCopies)
{
    // Shared by the five threads without a lock, which works because the list is const and is only
    // read.
    const QList<QByteArray> samples = sampleBytes();
    std::mutex mutex;
    // Holds the sample index with a copy that has no other owner. Whoever takes an entry out must
    // delete the message.
    std::deque<std::pair<int, NetworkMessage *>> shared;
    // One slot per thread, so the counters need no lock. They are read after the joins.
    std::vector<int> mismatches(5, 0);
    constexpr int kRounds = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < 5; ++t) {
        // t is captured by value because the loop goes on changing it. The other names are
        // references to locals that outlive the threads, thanks to the joins below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // The offset makes the threads start on different samples: in round 0, threads 0
                // to 4 take samples 0 to 4. The list must not be empty, since its size is the
                // divisor.
                const int index = (round + t) % int(samples.size());
                std::unique_ptr<NetworkMessage> decoded(
                    NetworkMessage::createFromByteArray(samples.at(index)));
                if (!decoded) {
                    ++mismatches[t];
                    continue;
                }
                NetworkMessage *copy = decoded->clone();
                // The original goes before the copy is handed on, so a clone that still pointed
                // into it would show up later.
                decoded.reset();
                std::pair<int, NetworkMessage *> taken {-1, nullptr};
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    shared.emplace_back(index, copy);
                    // Keeps eight copies waiting. A ninth makes this thread take the oldest, which
                    // may be its own. Serializing and deleting happen after the lock is released,
                    // so that work can overlap between threads.
                    if (shared.size() > 8) {
                        taken = shared.front();
                        shared.pop_front();
                    }
                }
                if (taken.second) {
                    std::unique_ptr<NetworkMessage> owned(taken.second);
                    if (owned->toByteArray() != samples.at(taken.first)) {
                        ++mismatches[t];
                    }
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    // Copies still waiting when the threads ended. They are checked and deleted here, and no lock
    // is needed any more.
    for (const auto &[index, message] : shared) {
        std::unique_ptr<NetworkMessage> owned(message);
        EXPECT_EQ(owned->toByteArray(), samples.at(index));
    }
    EXPECT_EQ(mismatches, std::vector<int>(5, 0));
}

// Every sample crosses a real connection in a frame and is decoded on
// another thread than the one that received it.
TEST(MessageTransportTest, SamplesCrossATcpConnectionInFrames)
{
    const QList<QByteArray> samples = sampleBytes();
    QTcpServer server;
    // Port 0 lets the system pick a free port, which the client then asks the server for.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }));
    // Declared after the server and so destroyed before it. The server is the socket's parent and
    // would otherwise delete it.
    std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

    QByteArray sent;
    for (const QByteArray &sample : samples) {
        // The frames are joined into one stream, so the receiver has to find the boundaries from
        // the frames themselves and not from the sizes of its reads.
        sent += DataFrame(sample).toByteArray();
    }
    client.write(sent);
    QByteArray received;
    // The data may arrive in several parts. The wait accepts a surplus so that it ends, and the
    // exact size is checked afterwards.
    ASSERT_TRUE(waitUntil([&] {
        received += accepted->readAll();
        return received.size() >= sent.size();
    }));
    EXPECT_EQ(received.size(), sent.size());

    // Filled by the worker and read here only after join(), which makes the writes visible without
    // a lock.
    QList<QByteArray> decodedBytes;
    QStringList decodedTexts;
    std::thread worker([&] {
        QByteArray buffer = received;
        for (;;) {
            // readFrom takes the frame off the front of the buffer, which is why the worker has
            // its own copy. A null frame ends the loop.
            const DataFrame frame = DataFrame::readFrom(&buffer);
            if (frame.isNull()) {
                break;
            }
            std::unique_ptr<NetworkMessage> message(
                NetworkMessage::createFromByteArray(frame.data()));
            // A message that fails to decode still adds an empty entry, so later results keep the
            // index of their sample.
            decodedBytes.append(message ? message->toByteArray() : QByteArray());
            decodedTexts.append(message ? message->toString() : QString());
        }
    });
    worker.join();
    ASSERT_EQ(decodedBytes.size(), samples.size());
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // The expected text comes from the same bytes decoded on this thread.
        std::unique_ptr<NetworkMessage> expected(
            NetworkMessage::createFromByteArray(samples.at(i)));
        ASSERT_TRUE(expected);
        EXPECT_EQ(decodedBytes.at(i), samples.at(i));
        EXPECT_EQ(decodedTexts.at(i), expected->toString());
    }
}

} // namespace
