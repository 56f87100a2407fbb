// The relay inside the server core: keys reach it from the sessions that
// clients bound over TLS, echo and summaries from the sessions' settings,
// memberships from the engine.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QUdpSocket>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "../quorix_server_core/ServerWorld.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "LogCapture.h"
#include "PingRequest.h"
#include "QuorixServer.h"
#include "RelayTestSupport.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TcpListener.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UdpDatagramProcessor.h"
#include "UdpDatagramProcessorHandler.h"
#include "UserEngine.h"
#include "UserIntercomSummary.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserSessionSettings.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationList.h"

using namespace relay_test;
using namespace engine_test::seed;
using server_world::kErin;

namespace {

// Erin's room of her own, where only her echo session listens.
constexpr qint64 kFenceRoom = 77;
constexpr qint64 kNewRoom = 500;
constexpr qint64 kAbsentRoom = 999;

struct Party
{
    UserSession *session = nullptr;
    server_world::WorldClient *tls = nullptr;
    std::unique_ptr<RelayClient> udp;
};

class UdpRelayServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine()->roomEngine()->createRoom(
            Room(kFenceRoom, RoomType::Public, QStringLiteral("fence"), RoomProperties(), 1, 1),
            UserToRoomRelationList {
                UserToRoomRelation(kErin, kFenceRoom, UserToRoomRelationProperties())});
        m_fence = join(kErin, {kFenceRoom}, {kFenceRoom});
        m_fence->session->setUserSessionSettings(UserSessionSettings(true, false, false));
        relay()->waitForPendingCalls();
        ASSERT_TRUE(fence());
    }

    Engine *engine() { return m_world.fixture().engine(); }
    UdpDatagramProcessor *relay() { return m_world.server()->udpDatagramProcessor(); }
    quint16 port() { return m_world.server()->tcpListener()->serverPort(); }

    // The key a client learns over its TLS connection after the session's
    // key changed.
    QByteArray renewKey(Party *party)
    {
        party->session->renewUdpCryptKey();
        const auto lastKey = [party] {
            const auto events
                = party->tls->receivedOf<client_server_protocol::UdpCryptKeyChangedEvent>();
            return events.isEmpty() ? QByteArray() : events.last().udpCryptKey();
        };
        EXPECT_TRUE(waitUntil([&] { return lastKey() == party->session->udpCryptKey(); }));
        return lastKey();
    }

    // A session bound to a TLS client, its UDP address known to the relay,
    // listening and talking in the given rooms.
    Party *join(qint64 userId, const QList<qint64> &listen, const QList<qint64> &talk)
    {
        auto party = std::make_unique<Party>();
        party->session = m_world.createSession(userId);
        party->tls = m_world.connect(party->session);
        party->udp = std::make_unique<RelayClient>(party->session->userSessionId(), port());
        party->udp->setKey(renewKey(party.get()));
        EXPECT_EQ(party->udp->key(), party->session->udpCryptKey());
        relay()->waitForPendingCalls();
        m_parties.push_back(std::move(party));
        Party *joined = m_parties.back().get();
        // With no rooms yet the first frame reaches nobody; it only tells the
        // relay where this session is.
        if (m_fence) {
            joined->udp->sendFrame("hello");
            EXPECT_TRUE(fence());
        }
        setRooms(joined, listen, talk);
        return joined;
    }

    void setRooms(Party *party, const QList<qint64> &listen, const QList<qint64> &talk)
    {
        party->session->setUserIntercomSummary(
            UserIntercomSummary(party->session->userId(), listen, talk, {}, {}));
        relay()->waitForPendingCalls();
    }

    // Returns once the relay has worked through every datagram sent before:
    // it handles them in order, and loopback delivers what it sends before
    // the send returns. The first fences also wait for the relay's bind.
    bool fence()
    {
        const QByteArray mark = "fence-" + QByteArray::number(++m_fenceCount);
        for (int attempt = 0; attempt < 50; ++attempt) {
            m_fence->udp->sendFrame(mark);
            if (waitUntil([&] { return m_fence->udp->socket()->hasPendingDatagrams(); }, 200)) {
                const QList<OpenedFrame> frames = m_fence->udp->takeFrames();
                if (countFrames(frames, mark) > 0) {
                    return true;
                }
            }
        }
        return false;
    }

    server_world::ServerWorld m_world;
    std::vector<std::unique_ptr<Party>> m_parties;
    Party *m_fence = nullptr;
    int m_fenceCount = 0;
};

TEST_F(UdpRelayServerTest, EveryListeningMemberGetsTheFrameOncePerSessionUnderItsOwnKey)
{
    Party *alice = join(kAlice, {}, {kGeneral});
    Party *bobAtDesk = join(kBob, {kGeneral}, {});
    Party *bobOnLaptop = join(kBob, {kGeneral}, {});
    Party *carolSilent = join(kCarol, {}, {});
    // Dave listens in a room he is no member of.
    Party *daveOutside = join(kDave, {kGeneral}, {});

    alice->udp->sendFrame("frame-1");
    ASSERT_TRUE(fence());

    const QList<OpenedFrame> atDesk = bobAtDesk->udp->takeFrames();
    const QList<OpenedFrame> onLaptop = bobOnLaptop->udp->takeFrames();
    ASSERT_EQ(atDesk.size(), 1);
    ASSERT_EQ(onLaptop.size(), 1);
    for (const OpenedFrame &frame : {atDesk.first(), onLaptop.first()}) {
        EXPECT_EQ(frame.senderUserId, kAlice);
        EXPECT_EQ(frame.frame, QByteArray("frame-1"));
        EXPECT_GT(frame.audioChannelId, 0);
    }
    EXPECT_EQ(atDesk.first().audioChannelId, onLaptop.first().audioChannelId);
    // Each copy opens only under its own session's key.
    EXPECT_NE(bobAtDesk->udp->key(), bobOnLaptop->udp->key());
    EXPECT_TRUE(carolSilent->udp->takeFrames().isEmpty());
    EXPECT_TRUE(daveOutside->udp->takeFrames().isEmpty());
    EXPECT_TRUE(alice->udp->takeFrames().isEmpty());
}

TEST_F(UdpRelayServerTest, AServerOnTheLoopbackAddressRelaysOnThatAddressOnly)
{
    // The relay shares the client port's number and address: the same port
    // on another loopback address is still free for anyone.
    QUdpSocket otherAddress;
    EXPECT_TRUE(otherAddress.bind(QHostAddress(QStringLiteral("127.0.0.2")), port(),
                                  QAbstractSocket::DontShareAddress));
    QUdpSocket sameAddress;
    EXPECT_FALSE(
        sameAddress.bind(QHostAddress::LocalHost, port(), QAbstractSocket::DontShareAddress));
}

TEST_F(UdpRelayServerTest, ATalkerHearsItselfOnlyWithVoiceEchoOn)
{
    Party *alice = join(kAlice, {kGeneral}, {kGeneral});
    Party *bob = join(kBob, {kGeneral}, {});
    struct Step
    {
        const char *name;
        UserSessionSettings settings;
        int heardByAlice;
    };
    const Step steps[] = {
        {"echo off", UserSessionSettings(false, false, false), 0},
        {"voice echo on", UserSessionSettings(true, false, false), 1},
        // The other echo switches still send the voice flag, now off.
        {"screen and video echo only", UserSessionSettings(false, true, true), 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        alice->session->setUserSessionSettings(step.settings);
        relay()->waitForPendingCalls();
        alice->udp->sendFrame(step.name);
        ASSERT_TRUE(fence());
        EXPECT_EQ(countFrames(alice->udp->takeFrames(), step.name), step.heardByAlice);
        EXPECT_EQ(countFrames(bob->udp->takeFrames(), step.name), 1);
    }
}

TEST_F(UdpRelayServerTest, OnlyAFrameSealedForTheSessionMovesItsAddress)
{
    Party *alice = join(kAlice, {}, {kGeneral});
    Party *bob = join(kBob, {kGeneral}, {});
    QUdpSocket elsewhere;
    ASSERT_TRUE(elsewhere.bind(QHostAddress::LocalHost, 0));
    const QByteArray hash = bob->udp->userSessionIdHash();
    const QByteArray ping = client_server_protocol::PingRequest(1, 2, 3).toByteArray();
    const QByteArray frame = client_server_protocol::TransmitAudioFrameCommand("x").toByteArray();
    struct Case
    {
        const char *name;
        QByteArray datagram;
    };
    const Case cases[] = {
        {"garbage after the hash", byteArrayItem(hash) + byteArrayItem(QByteArray(40, 'g'))},
        {"hash alone", byteArrayItem(hash)},
        {"not a list after the hash", byteArrayItem(hash) + QByteArray(1, char(0xff))},
        {"sealed part shorter than an IV",
         byteArrayItem(hash) + byteArrayItem(QByteArray(15, 's'))},
        {"sealed under another key",
         clientDatagram(hash,
                        seal(innerList(bob->udp->userSessionId(), frame), alice->udp->key()))},
        {"another session's id inside",
         clientDatagram(hash,
                        seal(innerList(alice->udp->userSessionId(), frame), bob->udp->key()))},
        {"a message that is no audio frame",
         clientDatagram(hash, seal(innerList(bob->udp->userSessionId(), ping), bob->udp->key()))},
    };
    LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bob->udp->sendRaw(c.datagram, &elsewhere);
        alice->udp->sendFrame(c.name);
        ASSERT_TRUE(fence());
        EXPECT_EQ(countFrames(bob->udp->takeFrames(), c.name), 1);
        EXPECT_FALSE(elsewhere.hasPendingDatagrams());
    }
    // Nothing the relay could check before the cipher reached it.
    EXPECT_FALSE(log.contains(QStringLiteral("Insufficient input data")));
    EXPECT_FALSE(log.contains(QStringLiteral("Invalid crypt key size.")));

    // A real frame from the new address moves the session there.
    bob->udp->sendRaw(
        clientDatagram(hash, seal(innerList(bob->udp->userSessionId(), frame), bob->udp->key())),
        &elsewhere);
    alice->udp->sendFrame("moved");
    ASSERT_TRUE(fence());
    EXPECT_TRUE(bob->udp->takeFrames().isEmpty());
    ASSERT_TRUE(elsewhere.hasPendingDatagrams());
    const std::optional<OpenedFrame> opened = bob->udp->open(elsewhere.receiveDatagram().data());
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->frame, QByteArray("moved"));
}

TEST_F(UdpRelayServerTest, AKeyThatWasRenewedOpensNothingMore)
{
    Party *alice = join(kAlice, {}, {kGeneral});
    Party *bob = join(kBob, {kGeneral}, {});
    const QByteArray oldAliceKey = alice->udp->key();
    alice->udp->setKey(renewKey(alice));
    ASSERT_NE(alice->udp->key(), oldAliceKey);
    relay()->waitForPendingCalls();

    alice->udp->sendEncoded(client_server_protocol::TransmitAudioFrameCommand("old").toByteArray(),
                            oldAliceKey);
    alice->udp->sendFrame("new");
    ASSERT_TRUE(fence());
    const QList<OpenedFrame> frames = bob->udp->takeFrames();
    EXPECT_EQ(countFrames(frames, "old"), 0);
    EXPECT_EQ(countFrames(frames, "new"), 1);

    // A receiver's renewed key seals what it gets from then on.
    bob->udp->setKey(renewKey(bob));
    relay()->waitForPendingCalls();
    alice->udp->sendFrame("for the new key");
    ASSERT_TRUE(fence());
    EXPECT_EQ(countFrames(bob->udp->takeFrames(), "for the new key"), 1);
}

TEST_F(UdpRelayServerTest, MembershipChangesDecideWhoHearsWhom)
{
    Party *dave = join(kDave, {}, {kNewRoom});
    Party *carol = join(kCarol, {kNewRoom}, {});
    RoomEngine *rooms = engine()->roomEngine();
    UserToRoomRelationEngine *relations = engine()->userToRoomRelationEngine();
    auto *handler = m_world.server()->udpDatagramProcessorHandler();
    ASSERT_NE(handler, nullptr);
    const UserToRoomRelation carolInNewRoom(kCarol, kNewRoom, UserToRoomRelationProperties());

    struct Step
    {
        const char *name;
        std::function<void()> change;
        int heardByCarol;
    };
    const std::vector<Step> steps = {
        {"no such room yet", [] {}, 0},
        {"room created with both",
         [&] {
             rooms->createRoom(
                 Room(kNewRoom, RoomType::Public, QStringLiteral("new"), RoomProperties(), 1, 1),
                 UserToRoomRelationList {
                     UserToRoomRelation(kDave, kNewRoom, UserToRoomRelationProperties()),
                     carolInNewRoom});
         },
         1},
        {"listener's membership deleted",
         [&] { relations->deleteUserToRoomRelationByUserIdAndRoomId(kCarol, kNewRoom); }, 0},
        {"listener's membership created",
         [&] { relations->createUserToRoomRelation(carolInNewRoom); }, 1},
        {"room deleted", [&] { rooms->deleteRoom(kNewRoom); }, 0},
        // An import writes with the engine's announcements off and tells the
        // handler once it is done.
        {"written unannounced",
         [&] {
             const bool wasBlocked = engine()->blockSignals(true);
             rooms->createRoom(
                 Room(kNewRoom, RoomType::Public, QStringLiteral("new"), RoomProperties(), 1, 1),
                 UserToRoomRelationList {
                     UserToRoomRelation(kDave, kNewRoom, UserToRoomRelationProperties()),
                     carolInNewRoom});
             engine()->blockSignals(wasBlocked);
         },
         0},
        {"after the import's reload", [&] { handler->reloadUserToRoomRelations(); }, 1},
        // The listener's session outlives its account for a moment; the
        // relay must not wait for that.
        {"listener's account deleted", [&] { engine()->userEngine()->deleteUser(kCarol); }, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The server strips rooms a user left from its sessions' summaries;
        // the clients state theirs again, as they would.
        setRooms(dave, {}, {kNewRoom});
        setRooms(carol, {kNewRoom}, {});
        dave->udp->sendFrame(step.name);
        ASSERT_TRUE(fence());
        EXPECT_EQ(countFrames(carol->udp->takeFrames(), step.name), step.heardByCarol);
    }
}

TEST_F(UdpRelayServerTest, AnEndedSessionIsUnknownToTheRelay)
{
    Party *alice = join(kAlice, {}, {kGeneral});
    Party *bob = join(kBob, {kGeneral}, {});
    QPointer<UserSession> session = bob->session;
    session->deleteLater();
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return session.isNull();
    }));
    relay()->waitForPendingCalls();

    LogCapture log;
    alice->udp->sendFrame("after the end");
    for (int i = 0; i < 3; ++i) {
        bob->udp->sendFrame("from a gone session");
    }
    ASSERT_TRUE(fence());
    EXPECT_TRUE(bob->udp->takeFrames().isEmpty());
    // One line for the address, however many datagrams it sent.
    EXPECT_EQ(log.count(QStringLiteral("UdpConnection not found by userSessionIdHash")), 1);
}

} // namespace
