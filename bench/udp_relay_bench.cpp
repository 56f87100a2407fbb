// Audio frames through the UDP relay: one talker and 10 or 100 listening
// sessions on real UDP sockets on 127.0.0.1, 160-byte frames for 5 s at a
// fixed rate, counted as the listeners open them. The reference, in the same
// run and at the same offered load, is one thread on a raw UDP socket doing
// the relay's work by hand: one AES-256-CTR decryption per frame, then per
// receiver one encoding, one encryption and one sendto. What is compared is
// the processor time each relay spends per datagram it takes in: the whole
// process's time less that of the talker and the listeners. Either relay
// losing frames fails the run.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AesCrypt.h"
#include "AudioFrameEvent.h"
#include "BenchSupport.h"
#include "NetworkMessage.h"
#include "TransmitAudioFrameCommand.h"
#include "UdpDatagramProcessor.h"
#include "UserIntercomSummary.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "serialization/ArgList.h"

using bench_support::Clock;
using client_server_protocol::AudioFrameEvent;
using client_server_protocol::NetworkMessage;
using client_server_protocol::TransmitAudioFrameCommand;

namespace {

// The room that the talker and the listeners are all related to in relayAgainstHandRelay().
constexpr qint64 kRoomId = 1;
constexpr qint64 kTalkerUserId = 1;
constexpr int kFrameSize = 160;
// Sending time for each of the two relays, so one pass sends for 10 s in all, with the waits and
// the setup on top.
constexpr double kRunSeconds = 5.0;
// Sessions are dealt out in turn: with 10 listeners the threads get 3, 3, 2 and 2 sockets, with
// 100 they get 25 each.
constexpr int kListenerThreads = 4;
// Frames delivered per second to all listeners together: the talker sends
// this over the number of listeners each second, to either relay.
constexpr double kOfferedDeliveriesPerSecond = 50000;
// Of the frames offered, what must reach the listeners.
constexpr double kMinDeliveredShare = 0.99;

// Takes the clock as an argument because talk() has to read three kinds on one scale: the
// process's, the calling thread's own, and those of the listener threads.
double cpuSeconds(clockid_t clock)
{
    timespec time {};
    clock_gettime(clock, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// AES-256-CTR on one EVP context: 16-byte IV, then the ciphertext.
class Ctr
{
public:
    // The context is set up anew with key and IV by each open() and seal(), so one object can
    // serve many sessions in turn. That also means it holds state during a call: each thread here
    // makes its own Ctr, and two threads must not share one.
    Ctr()
        : m_ctx(EVP_CIPHER_CTX_new())
    { }
    ~Ctr() { EVP_CIPHER_CTX_free(m_ctx); }
    // A copy would hold the same context pointer and free it a second time.
    Ctr(const Ctr &) = delete;
    Ctr &operator=(const Ctr &) = delete;

    // Plain bytes into out; false when the input holds no IV.
    bool open(const unsigned char *in, int size, const QByteArray &key, QByteArray *out)
    {
        // An input of exactly 16 bytes passes and yields an empty plain text. CTR carries no
        // integrity check, so opening with the wrong key also returns true, with meaningless
        // bytes; callers have to look at the content, as Listeners::listen() does.
        if (size < 16) {
            return false;
        }
        // CTR is a stream mode without padding: the plain text is exactly as long as the
        // ciphertext, and no final block has to be fetched after the update call.
        out->resize(size - 16);
        int written = 0;
        return EVP_DecryptInit_ex(m_ctx, EVP_aes_256_ctr(), nullptr,
                                  reinterpret_cast<const unsigned char *>(key.constData()), in)
            == 1
            && EVP_DecryptUpdate(m_ctx, reinterpret_cast<unsigned char *>(out->data()), &written,
                                 in + 16, size - 16)
            == 1;
    }
    void seal(const QByteArray &plain, const QByteArray &key, QByteArray *out)
    {
        out->resize(plain.size() + 16);
        // Taken after the resize, which may move the buffer.
        auto *bytes = reinterpret_cast<unsigned char *>(out->data());
        // A fresh IV for each message, written to the front of the output where open() reads it.
        // Repeating an IV under the same key would repeat the CTR key stream.
        RAND_bytes(bytes, 16);
        int written = 0;
        EVP_EncryptInit_ex(m_ctx, EVP_aes_256_ctr(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), bytes);
        EVP_EncryptUpdate(m_ctx, bytes + 16, &written,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          int(plain.size()));
    }

private:
    EVP_CIPHER_CTX *m_ctx;
};

// Returns a descriptor that the caller has to close, and writes the address it was bound to into
// bound.
int udpSocketOnLoopback(sockaddr_in *bound)
{
    // Non-blocking, because the receive loops read until recv() has nothing left and then go back
    // to poll(). A blocking recv() would hold the thread there and keep it from seeing its stop
    // flag.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    // Asks for 8 MiB each way so that bursts queue up in the socket instead of being dropped; the
    // kernel may grant less.
    int buffer = 8 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    // The port stays 0, so the kernel picks a free one; getsockname() below reads back which.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    *bound = address;
    return fd;
}

// One client, talker or listener, with its own socket and key. The atomic counter makes it
// impossible to move, and the listener threads keep raw pointers to it, so sessions live behind
// unique_ptr and must outlast those threads.
struct Session
{
    qint64 userId;
    QByteArray userSessionId;
    QByteArray userSessionIdHash;
    QByteArray key;
    int fd = -1;
    sockaddr_in address {};
    std::atomic<qint64> opened {0};
};

std::unique_ptr<Session> newSession(qint64 userId)
{
    auto session = std::make_unique<Session>();
    session->userId = userId;
    // Padded to 32 characters, 100 becoming 29 zeros and "100". The fixed offsets in
    // Listeners::listen() and HandRelay::run() depend on that length.
    session->userSessionId = QByteArray::number(userId).rightJustified(32, '0');
    session->userSessionIdHash = NetworkMessage::userSessionIdHash(session->userSessionId);
    session->key = AesCrypt::generateKey();
    session->fd = udpSocketOnLoopback(&session->address);
    return session;
}

// A client datagram of the session holding one frame.
QByteArray clientDatagram(const Session &session, const QByteArray &frame, Ctr *ctr)
{
    // Two layers: the session id and the command are sealed under the session's key, then the hash
    // of the id goes in front in the clear. The receiver needs the hash outside, since it has to
    // know the session before it can pick the key.
    ArgList inner;
    inner.addByteArray(session.userSessionId);
    inner.addByteArray(TransmitAudioFrameCommand(frame).toByteArray());
    QByteArray sealed;
    ctr->seal(inner.toByteArray(), session.key, &sealed);
    ArgList outer;
    outer.addByteArray(session.userSessionIdHash);
    outer.addByteArray(sealed);
    return outer.toByteArray();
}

// The port is in host byte order, as HandRelay::port() and QUdpSocket give it. The result of
// sendto() is not looked at: a datagram that could not be sent still counts as sent in talk() and
// shows up as a lower delivered share.
void sendTo(int fd, const QByteArray &bytes, quint16 port)
{
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    ::sendto(fd, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<sockaddr *>(&to),
             sizeof to);
}

// Listener threads: each polls its share of the sockets and counts every
// datagram that opens under its session's key and names its session.
class Listeners
{
public:
    explicit Listeners(const std::vector<std::unique_ptr<Session>> &sessions)
    {
        // Thread t takes sessions t, t + 4, t + 8 and so on; of 10 sessions, thread 1 gets 1, 5
        // and 9. No socket is read by two threads.
        for (int t = 0; t < kListenerThreads; ++t) {
            std::vector<Session *> mine;
            for (size_t i = t; i < sessions.size(); i += kListenerThreads) {
                mine.push_back(sessions[i].get());
            }
            // The list is captured by copy, as mine ends with this turn of the loop while the
            // thread goes on.
            m_threads.emplace_back([this, mine] { listen(mine); });
        }
    }
    ~Listeners()
    {
        // The threads look at the flag after each poll(), which waits 20 ms at most, so the joins
        // end soon.
        m_stop = true;
        for (std::thread &thread : m_threads) {
            thread.join();
        }
    }

    // The processor time of the listener threads so far.
    double cpuSeconds()
    {
        double total = 0;
        for (std::thread &thread : m_threads) {
            clockid_t clock {};
            pthread_getcpuclockid(thread.native_handle(), &clock);
            // The qualifier is needed: inside the class the plain name finds this member, not the
            // free function.
            total += ::cpuSeconds(clock);
        }
        return total;
    }

private:
    void listen(const std::vector<Session *> &sessions)
    {
        std::vector<pollfd> fds;
        for (Session *session : sessions) {
            fds.push_back({session->fd, POLLIN, 0});
        }
        Ctr ctr;
        QByteArray plain;
        char buffer[2048];
        while (!m_stop) {
            // Both a timeout and an error lead back to the check of the stop flag.
            if (::poll(fds.data(), fds.size(), 20) <= 0) {
                continue;
            }
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN)) {
                    continue;
                }
                Session *session = sessions[i];
                // Empties the socket before going on to the next, so one poll() can serve many
                // datagrams.
                for (;;) {
                    const ssize_t size = ::recv(session->fd, buffer, sizeof buffer, 0);
                    if (size <= 0) {
                        break;
                    }
                    // Decryption succeeds under any key, so the content decides. The id item takes
                    // 5 + 32 = 37 bytes, and a size above 37 means that something follows it. The
                    // size is tested before any byte is read.
                    if (ctr.open(reinterpret_cast<unsigned char *>(buffer), int(size), session->key,
                                 &plain)
                        && plain.size() > 37 && plain.at(0) == char(24)
                        && plain.mid(5, 32) == session->userSessionId) {
                        // Relaxed order is enough: the count is read on its own, and no other data
                        // is handed over through it.
                        session->opened.fetch_add(1, std::memory_order_relaxed);
                    }
                }
            }
        }
    }

    std::atomic<bool> m_stop {false};
    std::vector<std::thread> m_threads;
};

qint64 totalOpened(const std::vector<std::unique_ptr<Session>> &listeners)
{
    // The counters may still be rising while they are summed, so the total can lag behind; talk()
    // therefore asks again until it is reached.
    qint64 total = 0;
    for (const auto &session : listeners) {
        total += session->opened.load(std::memory_order_relaxed);
    }
    return total;
}

void resetOpened(const std::vector<std::unique_ptr<Session>> &listeners)
{
    for (const auto &session : listeners) {
        session->opened = 0;
    }
}

// The result of one run of talk() against one relay.
struct Talked
{
    qint64 sent = 0;
    qint64 opened = 0;
    // The relay's processor time: the process's less the talker's and the
    // listeners'.
    double relayCpuSeconds = 0;

    double deliveredShare(size_t listeners) const
    {
        // With 10 listeners, 25,000 frames are sent and 250,000 should be opened; 247,500 opened
        // gives 0.99, just the limit.
        return sent > 0 ? double(opened) / double(sent) / double(listeners) : 0;
    }
    double relayMicrosPerDatagram() const
    {
        // Per datagram taken in, not per delivery: 0.5 s over 25,000 datagrams is 20 us. With 100
        // listeners each datagram stands for ten times as many sends as with 10, so the figures of
        // the two sizes don't compare directly.
        return sent > 0 ? relayCpuSeconds * 1e6 / double(sent) : 0;
    }
};

// Sends frames to the port at the offered rate for the given time, then
// waits for the last of them to arrive.
Talked talk(Session *talker, const std::vector<std::unique_ptr<Session>> &listeners,
            Listeners *listening, quint16 port, double seconds)
{
    Ctr ctr;
    // Built once, before the clocks are read, and sent again and again, so the talker's own work
    // is little more than the sendto().
    const QByteArray datagram = clientDatagram(*talker, QByteArray(kFrameSize, 'a'), &ctr);
    // Let whatever came before drain, then count from zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Must come after the pause, or late datagrams of an earlier run would count for this one.
    resetOpened(listeners);
    const double perSecond = kOfferedDeliveriesPerSecond / double(listeners.size());
    const std::chrono::duration<double> interval(1.0 / perSecond);
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double talkerStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double listenersStart = listening->cpuSeconds();
    Talked result;
    const Clock::time_point start = Clock::now();
    const qint64 total = qint64(perSecond * seconds);
    for (; result.sent < total; ++result.sent) {
        // Each frame is due at a time reckoned from the start, not from the previous send, so a
        // late wake-up does not slow the rate: the frames behind go out at once. With 10 listeners
        // the interval is 200 us, so frame 5 is due after 1 ms.
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(interval * double(result.sent)));
        sendTo(talker->fd, datagram, port);
    }
    const qint64 expected = result.sent * qint64(listeners.size());
    const Clock::time_point last = Clock::now();
    // Ends as soon as every delivery is counted; the 2 s limit applies only when some are missing.
    while (totalOpened(listeners) < expected && Clock::now() - last < std::chrono::seconds(2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    result.opened = totalOpened(listeners);
    // Must run on the thread that sent the frames, whose own clock is subtracted. What any other
    // thread of the process uses stays in the result, so a helper thread added to the benchmark
    // would be charged to the relay.
    result.relayCpuSeconds = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart
        - (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - talkerStart)
        - (listening->cpuSeconds() - listenersStart);
    return result;
}

// The relay's work written out by hand on one thread and one raw socket.
class HandRelay
{
public:
    HandRelay(Session *talker, const std::vector<std::unique_ptr<Session>> &listeners)
        : m_talker(talker)
        , m_listeners(listeners)
    {
        // The socket is bound before the thread starts, so run() finds a valid descriptor and
        // port() is right once the constructor returns.
        m_fd = udpSocketOnLoopback(&m_address);
        m_thread = std::thread([this] { run(); });
    }
    ~HandRelay()
    {
        m_stop = true;
        // Joined before the socket is closed, as run() uses the descriptor until it ends.
        m_thread.join();
        ::close(m_fd);
    }
    quint16 port() const { return ntohs(m_address.sin_port); }

private:
    void run()
    {
        Ctr ctr;
        QByteArray plain;
        QByteArray sealed;
        char buffer[2048];
        pollfd fd {m_fd, POLLIN, 0};
        while (!m_stop) {
            if (::poll(&fd, 1, 20) <= 0) {
                continue;
            }
            for (;;) {
                const ssize_t size = ::recv(m_fd, buffer, sizeof buffer, 0);
                if (size <= 0) {
                    break;
                }
                // Hash item (5 + 16 bytes), then the sealed item's header.
                const int sealedOffset = 5 + 16 + 5;
                // The first 26 bytes are the hash item and the next header; a datagram has to be
                // longer than that before the rest can be opened. The session isn't looked up by
                // the hash: the talker's key is used for everything.
                if (size <= sealedOffset
                    || !ctr.open(reinterpret_cast<unsigned char *>(buffer) + sealedOffset,
                                 int(size) - sealedOffset, m_talker->key, &plain)) {
                    continue;
                }
                // Session id item (5 + 32), then the command item's header.
                ArgList command;
                // Skips 5 + 32 + 5 + 2 = 44 bytes, the last two being those in front of the
                // command's argument list.
                if (!ArgList::fromByteArray(plain.mid(5 + 32 + 5 + 2), &command)) {
                    continue;
                }
                QByteArray frame;
                command.getByteArray(0, &frame);
                // Encoded once per frame, outside the loop. Only the wrapping with the session id
                // and the encryption differ from listener to listener.
                const QByteArray event = AudioFrameEvent(m_talker->userId, 1, frame).toByteArray();
                for (const auto &listener : m_listeners) {
                    ArgList inner;
                    inner.addByteArray(listener->userSessionId);
                    inner.addByteArray(event);
                    // The sealed bytes go out with no hash in front, since a listener opens its
                    // datagrams from the first byte.
                    ctr.seal(inner.toByteArray(), listener->key, &sealed);
                    ::sendto(m_fd, sealed.constData(), size_t(sealed.size()), 0,
                             reinterpret_cast<const sockaddr *>(&listener->address),
                             sizeof listener->address);
                }
            }
        }
    }

    Session *m_talker;
    // A reference, so the vector has to outlive this object and must not change while the thread
    // runs.
    const std::vector<std::unique_ptr<Session>> &m_listeners;
    int m_fd = -1;
    sockaddr_in m_address {};
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

// Sets up one talker and the listeners in one room, lets the relay learn the listeners' addresses,
// then runs talk() against the relay and against HandRelay with the same sessions and sockets, and
// reports and checks both.
void relayAgainstHandRelay(benchmark::State &state)
{
    const int listenerCount = int(state.range(0));
    std::unique_ptr<Session> talker = newSession(kTalkerUserId);
    std::vector<std::unique_ptr<Session>> listeners;
    UserToRoomRelationList relations {
        UserToRoomRelation(kTalkerUserId, kRoomId, UserToRoomRelationProperties())};
    for (int i = 0; i < listenerCount; ++i) {
        // Listener ids start at 100, clear of the talker's id 1.
        listeners.push_back(newSession(100 + i));
        relations.append(
            UserToRoomRelation(listeners.back()->userId, kRoomId, UserToRoomRelationProperties()));
    }

    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 relayPort = probe.localPort();
    // Binding to port 0 was only to obtain a free port number; the socket must be closed before
    // the relay listens on that port.
    probe.close();
    UdpDatagramProcessor relay(nullptr);
    relay.restartUdpListener(QHostAddress::LocalHost, relayPort);
    relay.setUserToRoomRelationMap(UserToRoomRelationList::toMapByUserIdAndRoomId(relations));
    for (const Session *session : {talker.get()}) {
        relay.createUdpConnection(session->userId, session->userSessionId,
                                  session->userSessionIdHash);
        relay.setUdpCryptKey(session->userSessionId, session->key);
    }
    for (const auto &session : listeners) {
        relay.createUdpConnection(session->userId, session->userSessionId,
                                  session->userSessionIdHash);
        relay.setUdpCryptKey(session->userSessionId, session->key);
    }
    relay.waitForPendingCalls();
    // Each listener's first datagram tells the relay where it is; nobody
    // talks yet, so it goes nowhere.
    Ctr ctr;
    for (const auto &session : listeners) {
        // Sent from the listener's own socket, because its source address is where the frames have
        // to arrive.
        sendTo(session->fd, clientDatagram(*session, QByteArray(kFrameSize, 'h'), &ctr), relayPort);
    }
    // Time for these datagrams to be taken in before the summaries below assign the room to
    // anyone.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const auto &session : listeners) {
        relay.setUserIntercomSummary(session->userSessionId,
                                     UserIntercomSummary(session->userId, {kRoomId}, {}, {}, {}));
    }
    relay.setUserIntercomSummary(talker->userSessionId,
                                 UserIntercomSummary(talker->userId, {}, {kRoomId}, {}, {}));
    relay.waitForPendingCalls();

    Talked relayed;
    Talked handRelayed;
    for (auto _ : state) {
        {
            // The inner scope ends these threads before the next run, so two sets of listeners
            // don't read the same sockets.
            Listeners listening(listeners);
            relayed = talk(talker.get(), listeners, &listening, relayPort, kRunSeconds);
        }
        {
            // Declared before the listeners and therefore destroyed after them.
            HandRelay hand(talker.get(), listeners);
            Listeners listening(listeners);
            handRelayed = talk(talker.get(), listeners, &listening, hand.port(), kRunSeconds);
        }
        // The nominal sending time, not a measured one; the results that matter are the counters
        // below.
        state.SetIterationTime(2 * kRunSeconds);
    }
    const double relayMicros = relayed.relayMicrosPerDatagram();
    const double handMicros = handRelayed.relayMicrosPerDatagram();
    state.counters["offered_datagrams_per_s"] = kOfferedDeliveriesPerSecond / double(listenerCount);
    state.counters["relay_delivered_share"] = relayed.deliveredShare(listeners.size());
    state.counters["reference_delivered_share"] = handRelayed.deliveredShare(listeners.size());
    state.counters["relay_cpu_us_per_datagram"] = relayMicros;
    state.counters["reference_cpu_us_per_datagram"] = handMicros;
    // Above 1 the relay uses less processor time than the reference: 30 us by hand against 40 us
    // in the relay gives 0.75.
    state.counters["reference_over_relay"] = relayMicros > 0 ? handMicros / relayMicros : 0;
    std::printf("%d listeners, %.0f datagrams/s offered: relay %.1f us CPU per datagram, "
                "reference %.1f us; reference over relay %.2f\n",
                listenerCount, kOfferedDeliveriesPerSecond / double(listenerCount), relayMicros,
                handMicros, relayMicros > 0 ? handMicros / relayMicros : 0);
    const std::string listening = ", " + std::to_string(listenerCount) + " listeners";
    bench_support::checkAtLeast(("share of frames the relay delivered" + listening).c_str(),
                                relayed.deliveredShare(listeners.size()), kMinDeliveredShare);
    bench_support::checkAtLeast(("share of frames the reference delivered" + listening).c_str(),
                                handRelayed.deliveredShare(listeners.size()), kMinDeliveredShare);
    ::close(talker->fd);
    // Session does not close its descriptor itself. By now the listener threads have been joined,
    // so none still reads these sockets.
    for (const auto &session : listeners) {
        ::close(session->fd);
    }
}

// Each Arg runs the whole function anew, with new sessions and keys; the single iteration is
// already a full run against both relays.
BENCHMARK(relayAgainstHandRelay)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
