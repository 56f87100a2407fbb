#include <QElapsedTimer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <vector>

#include "ClientType.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "LoginResponseStatus.h"
#include "ServerProcess.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

using namespace server_app_test;
using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::NetworkMessage;

namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("Right-Pass-5521");

// A client-protocol connection from a chosen loopback address that
// collects the login answers it gets.
class Guesser
{
public:
    bool connectTo(quint16 port, const QString &fromAddress)
    {
        m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        if (!m_socket.bind(QHostAddress(fromAddress), 0)) {
            return false;
        }
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        return waitUntil([this] {
                   return m_socket.isEncrypted()
                       || m_socket.state() == QAbstractSocket::UnconnectedState;
               })
            && m_socket.isEncrypted();
    }

    void sendLogins(qint32 firstRequestId, int count, const QString &password)
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i) {
            bytes += DataFrame(LoginRequest(firstRequestId + i, kAdmin, password,
                                            ClientType::Windows, QString(), false)
                                   .toByteArray())
                         .toByteArray();
        }
        m_socket.write(bytes);
        m_socket.flush();
    }

    // Takes the frames that arrived; the answers in order.
    const std::vector<std::unique_ptr<LoginResponse>> &answers()
    {
        m_buffer += m_socket.readAll();
        for (;;) {
            const DataFrame frame = DataFrame::readFrom(&m_buffer);
            if (frame.isNull()) {
                break;
            }
            std::unique_ptr<NetworkMessage> message(
                NetworkMessage::createFromByteArray(frame.data()));
            if (auto *response = dynamic_cast<LoginResponse *>(message.get())) {
                message.release();
                m_answers.emplace_back(response);
            }
        }
        return m_answers;
    }

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // Keeps that many guesses waiting for their answers, as a guesser that
    // sends a new one for each answer does.
    void keepGuessing(qint32 firstRequestId, int waiting, const QString &password)
    {
        const int answered = int(answers().size());
        while (m_sent - answered < waiting) {
            sendLogins(firstRequestId + m_sent, 1, password);
            ++m_sent;
        }
    }
    int sent() const { return m_sent; }

private:
    QSslSocket m_socket;
    QByteArray m_buffer;
    std::vector<std::unique_ptr<LoginResponse>> m_answers;
    int m_sent = 0;
};

} // namespace

// Many connections of one address guessing passwords, each with its guesses
// pipelined: the guesses are checked slowly and answered late, while the
// real password from the same address is answered at once, and another
// address is not slowed at all. Every answer is the one the client expects.
TEST(LoginThrottleProcessTest, GuessesFromOneAddressAreSlowedAndTheRightPasswordIsNot)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString storageDirPath = directory.filePath(QStringLiteral("storage"));
    seedStorageDir(storageDirPath);
    const quint16 port = freeLoopbackPort();
    ServerProcess server;
    ASSERT_TRUE(
        server.start({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
                      QStringLiteral("--storage-dir"), storageDirPath,
                      QStringLiteral("--create-admin"), QStringLiteral("--username"), kAdmin},
                     kPassword.toUtf8() + "\n"));
    ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();

    constexpr int kConnections = 48;
    // A connection may have this many logins waiting besides the one being
    // checked; more are not taken.
    constexpr int kWaiting = 5;
    const QString attacker = QStringLiteral("127.0.0.1");
    std::vector<std::unique_ptr<Guesser>> guessers;
    for (int i = 0; i < kConnections; ++i) {
        guessers.push_back(std::make_unique<Guesser>());
        ASSERT_TRUE(guessers.back()->connectTo(port, attacker)) << i;
    }
    QElapsedTimer clock;
    clock.start();
    auto guess = [&] {
        for (int i = 0; i < kConnections; ++i) {
            guessers[size_t(i)]->keepGuessing(1000000 * i + 1, kWaiting,
                                              QStringLiteral("wrong-%1").arg(i));
        }
    };
    auto answered = [&] {
        size_t total = 0;
        for (const auto &guesser : guessers) {
            total += guesser->answers().size();
        }
        return total;
    };
    // Serves the event loop for a while, guessing all along.
    auto guessFor = [&](qint64 millis, const std::function<bool()> &done) {
        QElapsedTimer spent;
        spent.start();
        return waitUntil(
            [&] {
                guess();
                return (done && done()) || spent.elapsed() >= millis;
            },
            int(millis) + 1000);
    };

    // Meanwhile, once the address is being slowed, the real user logs in
    // from it, and a guess from another address.
    guessFor(3000, nullptr);
    Guesser user;
    ASSERT_TRUE(user.connectTo(port, attacker));
    Guesser neighbour;
    ASSERT_TRUE(neighbour.connectTo(port, QStringLiteral("127.0.0.2")));
    QElapsedTimer userClock;
    userClock.start();
    user.sendLogins(7, 1, kPassword);
    neighbour.sendLogins(8, 1, QStringLiteral("typo"));
    qint64 neighbourMillis = -1;
    guessFor(20000, [&] {
        if (neighbourMillis < 0 && !neighbour.answers().empty()) {
            neighbourMillis = userClock.elapsed();
        }
        return !user.answers().empty();
    });
    ASSERT_FALSE(user.answers().empty());
    const qint64 userMillis = userClock.elapsed();
    EXPECT_LT(userMillis, 5000);
    EXPECT_EQ(user.answers().front()->status().value(), LoginResponseStatus::Success);
    EXPECT_EQ(user.answers().front()->requestId(), 7);
    ASSERT_TRUE(waitUntil([&] { return !neighbour.answers().empty(); }, 5000));
    if (neighbourMillis < 0) {
        neighbourMillis = userClock.elapsed();
    }
    EXPECT_LT(neighbourMillis, 2000);
    EXPECT_EQ(neighbour.answers().front()->status().value(),
              LoginResponseStatus::InvalidPasswordError);

    // Until the end of the window: every connection still waits for
    // answers, and at most one login of each is checked and not answered.
    guessFor(10000 - clock.elapsed(), nullptr);
    const size_t answers = answered();
    const double seconds = double(clock.elapsed()) / 1000.0;
    const double checkedPerSecond = double(answers + kConnections) / seconds;
    EXPECT_LE(checkedPerSecond, 50.0) << answers << " answers in " << seconds << " s";
    RecordProperty("checked_per_second_at_most", QString::number(checkedPerSecond).toStdString());
    RecordProperty("correct_login_millis", int(userMillis));
    std::cout << "guesses answered: " << answers << " in " << seconds
              << " s; checked per second at most " << checkedPerSecond
              << "; correct login answered in " << userMillis << " ms; other address in "
              << neighbourMillis << " ms" << std::endl;
    // Some were answered; none was lost or answered otherwise.
    EXPECT_GE(answers, size_t(5));
    for (int i = 0; i < kConnections; ++i) {
        Guesser &guesser = *guessers[size_t(i)];
        EXPECT_TRUE(guesser.isConnected()) << i;
        const auto &got = guesser.answers();
        for (size_t k = 0; k < got.size(); ++k) {
            const LoginResponse expected(1000000 * i + 1 + qint32(k),
                                         LoginResponseStatus::InvalidPasswordError, QByteArray(),
                                         -1, false);
            EXPECT_EQ(got[k]->toByteArray().toHex(), expected.toByteArray().toHex());
        }
    }

    // A client that piles up logins without waiting for their answers is
    // closed rather than left with requests nobody answers.
    Guesser flooder;
    ASSERT_TRUE(flooder.connectTo(port, attacker));
    flooder.sendLogins(500, 40, QStringLiteral("flood"));
    EXPECT_TRUE(waitUntil([&] { return !flooder.isConnected(); }, 10000));
    EXPECT_TRUE(server.output().contains(QStringLiteral("the connection is closed.")));

    server.terminate();
    EXPECT_TRUE(server.waitForExit());
}
