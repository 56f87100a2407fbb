/*
 * Changes data through the engines of a seeded test server and checks which connected clients
 * receive which messages, how many and in what order. The tests follow one path: build a
 * ServerWorld, log clients in, make a change, wait with settle, waitUntil or waitPast, then
 * compare what the clients received or what was logged. The table-driven tests share one world
 * among their steps, so a later step can depend on the data and connections left by earlier ones.
 * Where steps are compared separately, clearReceived must run before the change, or older messages
 * would be counted again.
 */
#include "EngineEventHandler.h"

#include <QMap>
#include <QSignalBlocker>
#include <QTimer>

#include "Attachment.h"
#include "AttachmentCreatedEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentDeletedEvent.h"
#include "AttachmentEngine.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "AttachmentUpdatedEvent.h"
#include "FanoutTestSupport.h"
#include "LogCapture.h"
#include "PushNotificationOptions.h"
#include "PushNotificationSender.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomProperties.h"
#include "TcpConnectionPool.h"
#include "TextMessage.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageDeletedEvent.h"
#include "TextMessageEngine.h"
#include "TextMessageList.h"
#include "TextMessageUpdatedEvent.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPicture.h"
#include "UserPictureChangedEvent.h"
#include "UserPictureEngine.h"
#include "UserPictureProperties.h"
#include "UserProperties.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationList.h"
#include "UserToRoomRelationProperties.h"

using namespace client_server_protocol;
using namespace engine_test::seed;
using namespace fanout_test;

namespace {

using Type = NetworkMessageType;

// The user with only the administrator flag changed.
User withAdminFlag(const User &user, bool isAdmin)
{
    return User(user.userId(), user.userName(), user.passwordHash(), user.status(), isAdmin,
                user.properties(), user.createdUtcMillis(), user.lastModifiedUtcMillis());
}

// Reads the stored user and writes it back with the flag set, so the user must already exist. The
// picture test passes it to ServerWorld as part of the world's setup, ahead of the logins.
void makeAdministrator(Engine *engine, qint64 userId)
{
    engine->userEngine()->updateUser(
        withAdminFlag(engine->userEngine()->findUserByUserId(userId), true));
}

// Builds a message under an id taken from the engine but does not store it. The caller hands it to
// createOrUpdateTextMessages, which allows several messages to go into one change.
TextMessage newMessage(Engine *engine, qint64 userId, qint64 roomId, const QString &text)
{
    // One clock reading serves as both creation and modification time, so the two are equal.
    const qint64 now = nowMillis();
    return TextMessage(engine->textMessageEngine()->nextTextMessageId(), userId, roomId, 0,
                       TextMessageType::Regular, TextMarkupType::TextPlain, text,
                       TextMessageProperties(), now, now);
}

// Keeps the id and the creation time, so updateTextMessage is given the same message with a new
// text and a fresh modification time.
TextMessage withText(const TextMessage &message, const QString &text)
{
    return TextMessage(message.textMessageId(), message.userId(), message.roomId(),
                       message.parentTextMessageId(), message.textMessageType(),
                       message.textMarkupType(), text, message.properties(),
                       message.createdUtcMillis(), nowMillis());
}

// Id, author, room and text: what a client shows of a message.
QString shownText(const TextMessage &message)
{
    // The text is inserted last. Each arg() call fills the lowest numbered marker still in the
    // string, so a text that itself contained "%2" would otherwise be altered by a later call.
    return QStringLiteral("%1 by %2 in %3: %4")
        .arg(message.textMessageId())
        .arg(message.userId())
        .arg(message.roomId())
        .arg(message.text());
}

// Works for event types that offer textMessage(). The texts keep the order given by all(), and a
// client without such an event yields an empty list, which is what the tests compare with for a
// client that must not be reached.
template<typename Event>
QStringList shownTexts(const Client *client)
{
    QStringList result;
    for (const Event &event : client->all<Event>()) {
        result.append(shownText(event.textMessage()));
    }
    return result;
}

} // namespace

// Which clients of the room's members see a change, and in what order.
TEST(EngineEventHandlerTest, MessageChangesReachOneConnectionPerLiveSessionOfEveryMember)
{
    ServerWorld world;
    Engine *engine = world.engine();
    TextMessageEngine *messages = engine->textMessageEngine();
    Client *aliceOld = world.login(kAlice);
    // A second connection on alice's existing session. From here on aliceNew is expected to
    // receive and aliceOld is not, while her phone is a session of its own and receives as well.
    Client *aliceNew = world.attach(aliceOld->userSessionId);
    Client *alicePhone = world.login(kAlice, ClientType::iOS, QStringLiteral("token"));
    Client *bob = world.login(kBob);
    // Carol is a member, but her connection is attached without the handshake. She is the one
    // client for whom toEachConnection makes a difference.
    Client *carolWithoutHandshake
        = world.attach(world.createSession(kCarol)->userSessionId(), false);
    Client *dave = world.login(kDave);
    // Newest connection of each live session of a member of "general".
    const QList<Client *> handshaked {aliceNew, alicePhone, bob};

    // Filled in by the change functions and read by the expected functions, both of which capture
    // them by reference.
    qint64 helloId = -1;
    TextMessage first;
    TextMessage second;
    // One change and what the clients should show of it. The expected value is a function because
    // message ids are known only after the change has run, so it must be called after change().
    struct Step
    {
        const char *name;
        std::function<void()> change;
        // What each reached client shows of the change, in order.
        std::function<QStringList(const Client *)> shown;
        std::function<QStringList()> expected;
        // Each connection gets a copy, handshake or not; else only those
        // that completed it.
        bool toEachConnection;
    };
    // The order matters: the edit and the deletion work on helloId, which the first step sets.
    const Step steps[] = {
        {"a new message, the author's own sessions included",
         [&] {
             helloId = messages->createNewTextMessage(
                 kAlice, kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                 QStringLiteral("hello"), TextMessageProperties());
         },
         shownTexts<TextMessageCreatedEvent>,
         [&] { return QStringList {QStringLiteral("%1 by 1 in 10: hello").arg(helloId)}; }, true},
        {"two messages in one change, in their order",
         [&] {
             // The second message takes the id after the first one, so if the engine hands out
             // 500, the pair is 500 and 501. The ids then rise in the same order as the list.
             first = newMessage(engine, kBob, kGeneral, QStringLiteral("first"));
             second = TextMessage(first.textMessageId() + 1, kBob, kGeneral, 0,
                                  TextMessageType::Regular, TextMarkupType::TextPlain,
                                  QStringLiteral("second"), TextMessageProperties(),
                                  first.createdUtcMillis(), first.lastModifiedUtcMillis());
             // Neither id is stored yet, so the combined call is expected to announce two
             // creations and no update.
             messages->createOrUpdateTextMessages(TextMessageList({first, second}));
         },
         shownTexts<TextMessageCreatedEvent>,
         [&] {
             return QStringList {shownText(first), shownText(second)};
         },
         true},
        {"an edit",
         [&] {
             // The edit starts from the stored message, so author and room stay the same and the
             // expected line still reads "by 1 in 10".
             messages->updateTextMessage(withText(messages->findTextMessageByTextMessageId(helloId),
                                                  QStringLiteral("edited")));
         },
         shownTexts<TextMessageUpdatedEvent>,
         [&] { return QStringList {QStringLiteral("%1 by 1 in 10: edited").arg(helloId)}; }, true},
        {"a deletion", [&] { messages->deleteTextMessage(helloId); },
         [](const Client *client) {
             // shownText needs a whole message, so deletions are compared by their ids alone.
             QStringList ids;
             for (const TextMessageDeletedEvent &event : client->all<TextMessageDeletedEvent>()) {
                 ids.append(QString::number(event.textMessageId()));
             }
             return ids;
         },
         [&] { return QStringList {QString::number(helloId)}; }, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Drops whatever the logins and the earlier steps left behind, so the sizes checked below
        // belong to this change alone.
        world.clearReceived();
        step.change();
        // All clients are settled, including those expected to get nothing, so that an empty list
        // is judged after the same wait as a filled one.
        ASSERT_TRUE(world.settle(world.clients()));
        const QStringList expected = step.expected();
        for (Client *client : handshaked) {
            // Counts messages of every type, whereas shown() picks out one type. A stray event of
            // another type next to the right one would fail here: for the two-message step the
            // size must be exactly 2.
            EXPECT_EQ(client->received().size(), expected.size());
            EXPECT_EQ(step.shown(client), expected);
        }
        // Without a handshake carol still gets the creations and the edit. For the deletion, whose
        // flag is false, her list must be empty.
        EXPECT_EQ(step.shown(carolWithoutHandshake),
                  step.toEachConnection ? expected : QStringList());
        EXPECT_EQ(aliceOld->types(), QList<NetworkMessageType>())
            << "only the newest connection of a session";
        EXPECT_EQ(dave->types(), QList<NetworkMessageType>()) << "not a member";
    }
}

// A room's receivers are kept between messages; whatever changes who they
// are must show in the next message's receivers.
TEST(EngineEventHandlerTest, EachMessageReachesTheRoomAsItIsNow)
{
    ServerWorld world;
    Engine *engine = world.engine();
    UserToRoomRelationEngine *memberships = engine->userToRoomRelationEngine();
    // The steps add "carol2" and "bob2" to this map. Entries are not removed when their connection
    // goes, so isBound decides who can still be waited for.
    QMap<QString, Client *> clients {{QStringLiteral("alice"), world.login(kAlice)},
                                     {QStringLiteral("bob"), world.login(kBob)},
                                     {QStringLiteral("carol"), world.login(kCarol)},
                                     {QStringLiteral("dave"), world.login(kDave)}};
    const auto membership = [](qint64 userId) {
        return UserToRoomRelation(userId, kGeneral, UserToRoomRelationProperties());
    };
    // Asks the server's pool whether it still lists this client's connection under its session.
    // The connection is only looked up in the list, so the question also makes sense after the
    // connection has gone.
    const auto isBound = [&](const Client *client) {
        return world.server()
            ->tcpConnectionPool()
            ->connectionsByUserSessionId(client->userSessionId)
            .contains(client->connection);
    };

    // The receivers are keys of the clients map and name everyone who must get the message sent
    // after the change.
    struct Step
    {
        const char *name;
        std::function<void()> change;
        QStringList receivers;
    };
    // Each step starts from the result of the one before. Bob, for example, is replaced by "bob2",
    // returns when that connection goes, leaves with his membership and comes back with the
    // import.
    const Step steps[] = {
        {"as logged in", [] {}, {"alice", "bob", "carol"}},
        {"a member logs in once more",
         [&] { clients.insert(QStringLiteral("carol2"), world.login(kCarol)); },
         {"alice", "bob", "carol", "carol2"}},
        {"a newer connection of a session",
         [&] {
             // Attaches to bob's own session instead of logging in again, so "bob2" takes the
             // place of "bob". In the step before, a second login gave carol a further session and
             // both of hers received.
             clients.insert(QStringLiteral("bob2"), world.attach(clients["bob"]->userSessionId));
         },
         {"alice", "bob2", "carol", "carol2"}},
        {"that connection goes",
         [&] {
             Client *bob2 = clients["bob2"];
             // Asked for from the event loop, as a lost socket asks.
             QTimer::singleShot(0, bob2->connection, &QObject::deleteLater);
             // The message must not be sent before the pool has let go of the connection, or it
             // could still be addressed to "bob2". ASSERT_TRUE returns from the enclosing
             // function, here the lambda, so after a failure the loop still goes on to send and
             // check the message.
             ASSERT_TRUE(waitUntil([&] { return !isBound(bob2); }));
         },
         {"alice", "bob", "carol", "carol2"}},
        {"a session ends",
         [&] {
             // The id is copied first because the session object is about to be deleted. The wait
             // then looks the session up by id and needs no pointer to it.
             const QByteArray id = clients["carol2"]->userSessionId;
             QTimer::singleShot(0, world.sessions()->findUserSessionByUserSessionId(id),
                                &QObject::deleteLater);
             ASSERT_TRUE(
                 waitUntil([&] { return !world.sessions()->findUserSessionByUserSessionId(id); }));
         },
         {"alice", "bob", "carol"}},
        {"a membership created",
         [&] { memberships->createUserToRoomRelation(membership(kDave)); },
         {"alice", "bob", "carol", "dave"}},
        {"a membership deleted",
         [&] { memberships->deleteUserToRoomRelationByUserIdAndRoomId(kBob, kGeneral); },
         {"alice", "carol", "dave"}},
        {"a membership imported without announcements",
         [&] {
             // Silences the signals of the engine object while the membership is stored, so nobody
             // listening to it hears of the change. Bob must be reached all the same, so kept
             // receivers cannot rely on those signals alone. The blocker ends with the lambda,
             // before the next message is created.
             const QSignalBlocker blocker(engine);
             memberships->createUserToRoomRelation(membership(kBob));
         },
         {"alice", "bob", "carol", "dave"}},
        {"a member deleted",
         [&] { engine->userEngine()->deleteUser(kDave); },
         {"alice", "bob", "carol"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        world.clearReceived();
        step.change();
        // Sent after each change, by alice, who stays a member throughout. Its id is compared
        // below to make sure that the clients got this message and not another.
        const qint64 id = engine->textMessageEngine()->createNewTextMessage(
            kAlice, kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
            QString::fromLatin1(step.name), TextMessageProperties());
        // Clients whose connection has gone stay in the map but are left out of the wait.
        QList<Client *> bound;
        for (Client *client : std::as_const(clients)) {
            if (isBound(client)) {
                bound.append(client);
            }
        }
        ASSERT_TRUE(world.settle(bound));
        QStringList reached;
        // All clients are examined, bound or not, so a message that reached a replaced connection
        // is noticed too.
        for (auto it = clients.cbegin(); it != clients.cend(); ++it) {
            const QList<TextMessageCreatedEvent> events
                = it.value()->all<TextMessageCreatedEvent>();
            if (!events.isEmpty()) {
                reached.append(it.key());
                EXPECT_EQ(events.size(), 1) << it.key().toStdString();
                EXPECT_EQ(events.first().textMessage().textMessageId(), id);
            }
        }
        // A QMap is walked in key order, so reached is already sorted. Sorting a copy of the
        // expected names makes the order in which a step lists them irrelevant.
        QStringList expected = step.receivers;
        expected.sort();
        EXPECT_EQ(reached, expected);
    }
}

TEST(EngineEventHandlerTest, AttachmentEventsGoToTheAttachmentsRoom)
{
    ServerWorld world;
    Engine *engine = world.engine();
    AttachmentEngine *attachments = engine->attachmentEngine();
    Client *alice = world.login(kAlice);
    Client *bob = world.login(kBob);
    Client *carol = world.login(kCarol);
    Client *dave = world.login(kDave);

    // Set by the first step. The renaming and the deletion that follow use its id, so the steps
    // cannot be reordered.
    Attachment created;
    struct Step
    {
        const char *name;
        std::function<void()> change;
        QList<Client *> receivers;
        // Type and attachment id of each event, in order.
        std::function<QStringList()> expected;
    };
    // Turns all messages of a client into comparable lines, trying one event type after another.
    // With several types in one list, the order between attachment and message events can be
    // checked as well.
    const auto shown = [](const Client *client) {
        QStringList result;
        for (const Client::Received &r : client->received()) {
            const NetworkMessage *m = r.message.get();
            qint64 id = -1;
            if (const auto *e = dynamic_cast<const AttachmentCreatedEvent *>(m)) {
                id = e->attachment().attachmentId();
                result.append(
                    QStringLiteral("created %1 %2").arg(id).arg(e->attachment().fileName()));
            } else if (const auto *e = dynamic_cast<const AttachmentUpdatedEvent *>(m)) {
                id = e->attachment().attachmentId();
                result.append(
                    QStringLiteral("updated %1 %2").arg(id).arg(e->attachment().fileName()));
            } else if (const auto *e = dynamic_cast<const AttachmentDeletedEvent *>(m)) {
                result.append(QStringLiteral("deleted %1").arg(e->attachmentId()));
            } else if (const auto *e = dynamic_cast<const TextMessageDeletedEvent *>(m)) {
                result.append(QStringLiteral("message deleted %1").arg(e->textMessageId()));
            } else {
                // Any other message is listed by its type name instead of being skipped, so an
                // unexpected event makes the comparison fail and shows up in the output.
                result.append(m->type().name());
            }
        }
        return result;
    };
    const Step steps[] = {
        {"created in the private room",
         [&] {
             created = attachments->createNewAttachment(kPairByAlice, QStringLiteral("a.txt"), 3);
         },
         {alice, bob},
         [&] {
             return QStringList {QStringLiteral("created %1 a.txt").arg(created.attachmentId())};
         }},
        {"renamed",
         [&] {
             // Copies each field except the file name and the modification time, so the engine is
             // given the same attachment under a new name.
             Attachment renamed(created.attachmentId(), created.textMessageId(), created.roomId(),
                                created.attachmentState(), QStringLiteral("b.txt"),
                                created.fileSize(), created.fileChecksum(), created.properties(),
                                created.createdUtcMillis(), nowMillis());
             attachments->updateAttachment(renamed);
         },
         {alice, bob},
         [&] {
             return QStringList {QStringLiteral("updated %1 b.txt").arg(created.attachmentId())};
         }},
        {"deleted",
         [&] { attachments->deleteAttachment(created.attachmentId()); },
         {alice, bob},
         [&] { return QStringList {QStringLiteral("deleted %1").arg(created.attachmentId())}; }},
        {"deleted with their message in the public room",
         [&] { engine->textMessageEngine()->deleteTextMessage(kGeneralByAlice); },
         {alice, bob, carol},
         [&] {
             // Deleting one message with two attachments gives three events: kReport, then kDraft,
             // and the message itself last.
             return QStringList {QStringLiteral("deleted %1").arg(kReport),
                                 QStringLiteral("deleted %1").arg(kDraft),
                                 QStringLiteral("message deleted %1").arg(kGeneralByAlice)};
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        world.clearReceived();
        step.change();
        ASSERT_TRUE(world.settle(world.clients()));
        for (Client *client : world.clients()) {
            // A client that is not among the receivers must have an empty list, which rules out
            // messages of any type.
            EXPECT_EQ(shown(client),
                      step.receivers.contains(client) ? step.expected() : QStringList())
                << "client " << world.clients().indexOf(client);
        }
    }
    // Dave is in no receiver list. He is logged in so that the loop over world.clients() proves
    // that he gets nothing.
    Q_UNUSED(dave);
}

TEST(EngineEventHandlerTest, AttachmentChangeWhoseMessageIsGoneIsOnlyLogged)
{
    ServerWorld world;
    Client *alice = world.login(kAlice);
    // The attachment names kGeneral as its room, where alice is a member, but its message does not
    // exist. That she receives nothing shows that the room id in the attachment is not enough to
    // address the event.
    const Attachment orphan(
        77, kMissing, kGeneral, AttachmentState::ReadyForDownloadFromServerToClient,
        QStringLiteral("orphan.txt"), 1, QByteArray(), AttachmentProperties(), 1, 2);
    LogCapture log;
    // Both events are emitted directly on the engine, without a stored attachment behind them.
    // This is how the handler gets to see a message id that cannot be found.
    emit world.engine()->engineEvent(AttachmentUpdatedEngineEvent(orphan, orphan));
    emit world.engine()->engineEvent(AttachmentDeletedEngineEvent(77, kMissing));
    ASSERT_TRUE(world.settle({alice}));
    EXPECT_EQ(alice->types(), QList<NetworkMessageType>());
    // One line for the update and one for the deletion. The whole list is compared, so any further
    // critical message would fail the test.
    EXPECT_EQ(
        log.messages(QtCriticalMsg),
        QStringList(2, QStringLiteral("TextMessage not found by textMessageId=%1").arg(kMissing)));
}

TEST(EngineEventHandlerTest, PictureChangesReachMutualRoomUsersAndAdministrators)
{
    ServerWorld world([](Engine *engine) { makeAdministrator(engine, kAlice); });
    UserPictureEngine *pictures = world.engine()->userPictureEngine();
    Client *alice = world.login(kAlice);
    Client *bob = world.login(kBob);
    Client *carol = world.login(kCarol);
    Client *dave = world.login(kDave);
    const QByteArray image("picture-bytes");

    // Cases run in order against the same world: each deletion removes the picture that the case
    // before it has set.
    struct Case
    {
        const char *name;
        qint64 userId;
        bool isDeletion;
        QList<Client *> receivers;
    };
    const Case cases[] = {
        {"carol's new picture", kCarol, false, {alice, bob, carol}},
        {"carol's picture deleted", kCarol, true, {alice, bob, carol}},
        // Dave shares no room: the administrator, and dave himself, whom
        // the engine counts as sharing with himself.
        {"dave's new picture", kDave, false, {alice, dave}},
        {"dave's picture deleted", kDave, true, {alice, dave}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        world.clearReceived();
        if (c.isDeletion) {
            pictures->deleteUserPicture(c.userId);
        } else {
            pictures->setUserPictureImageData(c.userId, image, UserPictureProperties());
        }
        ASSERT_TRUE(world.settle(world.clients()));
        for (Client *client : world.clients()) {
            SCOPED_TRACE(QStringLiteral("client of user %1")
                             .arg(world.sessions()
                                      ->findUserSessionByUserSessionId(client->userSessionId)
                                      ->userId())
                             .toStdString());
            if (!c.receivers.contains(client)) {
                EXPECT_EQ(client->types(), QList<NetworkMessageType>());
                continue;
            }
            // Exactly one message of this type is required. It has to be an ASSERT, because
            // first() below must not be called on an empty list.
            ASSERT_EQ(client->types(), QList<NetworkMessageType>({Type::UserPictureChangedEvent}));
            const UserPicture picture
                = client->all<UserPictureChangedEvent>().first().userPicture();
            EXPECT_FALSE(picture.isNull());
            EXPECT_EQ(picture.userId(), c.userId);
            if (c.isDeletion) {
                // A deletion arrives as the same event type as a new picture. The picture in it
                // names the user but has no image bytes and zero times, and it still does not
                // count as null.
                EXPECT_EQ(picture,
                          UserPicture(c.userId, QByteArray(), UserPictureProperties(), 0, 0));
            } else {
                // Comparing with the stored picture also covers the properties and times, not just
                // the image bytes.
                EXPECT_EQ(picture, pictures->findUserPictureByUserId(c.userId));
                EXPECT_EQ(picture.imageData(), image);
            }
        }
    }
}

TEST(EngineEventHandlerTest, CredentialOrStatusChangesEndTheSessionsAfterASecond)
{
    // The change function gets the stored user and returns its replacement. The ends flag tells
    // whether that replacement must cost the user the existing sessions.
    struct Case
    {
        const char *name;
        qint64 userId;
        std::function<User(const User &)> change;
        bool ends;
    };
    // Each case passes the user's current values except for the one it changes, so an ended
    // session can be put down to that field. The modification time is renewed in all cases and
    // must not end a session by itself.
    const auto rebuilt = [](const User &u, const QString &name, const QString &hash,
                            UserStatus status, bool isAdmin, const UserProperties &properties) {
        return User(u.userId(), name, hash, status, isAdmin, properties, u.createdUtcMillis(),
                    nowMillis());
    };
    const Case cases[] = {
        {"renamed", 61,
         [&](const User &u) {
             return rebuilt(u, u.userName() + "-2", u.passwordHash(), u.status(), u.isAdmin(),
                            u.properties());
         },
         true},
        {"new password", 62,
         [&](const User &u) {
             return rebuilt(u, u.userName(), User::passwordHash(QStringLiteral("new")), u.status(),
                            u.isAdmin(), u.properties());
         },
         true},
        {"suspended", 63,
         [&](const User &u) {
             return rebuilt(u, u.userName(), u.passwordHash(), UserStatus::Suspended, u.isAdmin(),
                            u.properties());
         },
         true},
        {"profile", 64,
         [&](const User &u) {
             UserProperties properties = u.properties();
             properties.setEmailAddress(QStringLiteral("new@example.org"));
             return rebuilt(u, u.userName(), u.passwordHash(), u.status(), u.isAdmin(), properties);
         },
         false},
        {"administrator flag", 65,
         [&](const User &u) {
             return rebuilt(u, u.userName(), u.passwordHash(), u.status(), !u.isAdmin(),
                            u.properties());
         },
         false},
    };
    // The setup reads the cases to create one user for each, 61 to 65, so the table has to be
    // declared before the world.
    ServerWorld world([&](Engine *engine) {
        for (const Case &c : cases) {
            engine->userEngine()->createUser(User(c.userId, QStringLiteral("user%1").arg(c.userId),
                                                  User::passwordHash(QStringLiteral("old")),
                                                  UserStatus::Active, false, UserProperties(), 1,
                                                  1));
        }
    });
    // Per case: a desktop session, and a phone session that would outlive
    // its connection.
    QList<QList<Client *>> clients;
    // Filled in the order of the cases, so clients.at(i) belongs to cases[i] in the loops below.
    for (const Case &c : cases) {
        clients.append(
            QList<Client *> {world.login(c.userId),
                             world.login(c.userId, ClientType::iOS, QStringLiteral("phone"))});
    }
    // Read after the logins, which would otherwise count as delay, and before the first update.
    // All users are changed together, so the delay has to be waited out only once.
    const qint64 changedAt = nowMillis();
    for (const Case &c : cases) {
        UserEngine *users = world.engine()->userEngine();
        users->updateUser(c.change(users->findUserByUserId(c.userId)));
    }
    // Waits only for the sessions that must end. That the others stay cannot be waited for, only
    // checked once enough time has passed.
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < int(std::size(cases)); ++i) {
            for (const Client *client : clients.at(i)) {
                if (cases[i].ends && !client->isDisconnected()) {
                    return false;
                }
            }
        }
        return true;
    }));
    // Gives sessions that should survive the time to be ended by mistake. With a delay of 1000 ms,
    // the checks below start no earlier than 1600 ms after the change.
    ASSERT_TRUE(waitPast(changedAt + EngineEventHandler::kSessionEndDelayMillis + 600));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        // Both sessions of a user share one fate: none left or both still there. Sessions are
        // counted apart from connections, because a phone's session could remain after its
        // connection has closed.
        EXPECT_EQ(world.sessions()->findUserSessionsByUserId(c.userId).size(), c.ends ? 0 : 2);
        for (const Client *client : clients.at(i)) {
            EXPECT_EQ(client->isDisconnected(), c.ends);
            if (c.ends) {
                // The 50 ms allow for timer and clock inaccuracy, the 1500 ms for a slow machine.
                // With a delay of 1000 ms, anything from 950 to 2500 ms passes.
                EXPECT_GE(client->disconnectedAt() - changedAt,
                          EngineEventHandler::kSessionEndDelayMillis - 50);
                EXPECT_LE(client->disconnectedAt() - changedAt,
                          EngineEventHandler::kSessionEndDelayMillis + 1500);
            }
        }
    }
}

TEST(EngineEventHandlerTest, NewUserJoinsEveryAutoAddRoomAndEveryoneSyncsOnce)
{
    constexpr qint64 kLobby = 30;
    constexpr qint64 kErin = 70;
    ServerWorld world([](Engine *engine) {
        RoomEngine *rooms = engine->roomEngine();
        const Room general = rooms->findRoomByRoomId(kGeneral);
        // Starts from the properties of the existing room so that only the auto-add setting
        // differs. The lobby is then created with the same properties.
        RoomProperties autoAdd = general.properties();
        autoAdd.setAutoAddNewUsersToThisRoom(true);
        rooms->updateRoom(Room(kGeneral, general.roomType(), general.roomName(), autoAdd,
                               general.createdUtcMillis(), general.lastModifiedUtcMillis()));
        // Dave is the only member of the lobby and not in "general". He therefore hears of erin
        // through the second room, alice and bob through the first.
        rooms->createRoom(Room(kLobby, RoomType::Public, QStringLiteral("lobby"), autoAdd, 1, 1),
                          UserToRoomRelationList(
                              {UserToRoomRelation(kDave, kLobby, UserToRoomRelationProperties())}));
    });
    Client *alice = world.login(kAlice);
    Client *bob = world.login(kBob);
    Client *dave = world.login(kDave);

    world.engine()->userEngine()->createUser(
        User(kErin, QStringLiteral("erin"), User::passwordHash(QStringLiteral("pw")),
             UserStatus::Active, false, UserProperties(), nowMillis(), nowMillis()));

    UserToRoomRelationEngine *memberships = world.engine()->userToRoomRelationEngine();
    // Checked right after createUser without any waiting, so the memberships must exist when that
    // call returns. The ids are compared as a list, "general" before the lobby.
    EXPECT_EQ(memberships->roomIdsByUserId(kErin), QList<qint64>({kGeneral, kLobby}));
    for (const qint64 roomId : {kGeneral, kLobby}) {
        EXPECT_EQ(memberships->findUserToRoomRelationByUserIdAndRoomId(kErin, roomId),
                  UserToRoomRelation(kErin, roomId, UserToRoomRelationProperties()));
    }
    ASSERT_TRUE(waitUntil([&] {
        for (const Client *client : {alice, bob, dave}) {
            if (client->count(Type::DataSyncRequiredEvent) == 0) {
                return false;
            }
        }
        return true;
    }));
    // The wait above ends with the first sync event. Erin has joined two rooms, so a further 300
    // ms leaves time for a second event, which the exact comparison below would catch.
    ASSERT_TRUE(waitPast(nowMillis() + 300));
    ASSERT_TRUE(world.settle(world.clients()));
    for (const Client *client : {alice, bob, dave}) {
        EXPECT_EQ(client->types(), QList<NetworkMessageType>({Type::DataSyncRequiredEvent}));
    }
}

TEST(EngineEventHandlerTest, DeletedUsersSessionsEndAtOnce)
{
    ServerWorld world;
    Client *desktop = world.login(kCarol);
    Client *phone = world.login(kCarol, ClientType::iOS, QStringLiteral("phone"));
    Client *bob = world.login(kBob);

    // Read before the deletion, so the measured times include the work of deleteUser itself.
    const qint64 deletedAt = nowMillis();
    world.engine()->userEngine()->deleteUser(kCarol);
    ASSERT_TRUE(waitUntil([&] { return desktop->isDisconnected() && phone->isDisconnected(); }));
    // Both sessions must be gone, the phone's too, not merely their connections.
    EXPECT_TRUE(world.sessions()->findUserSessionsByUserId(kCarol).isEmpty());
    // Well before the second that a changed account's sessions are given.
    EXPECT_LT(desktop->disconnectedAt() - deletedAt, EngineEventHandler::kSessionEndDelayMillis);
    EXPECT_LT(phone->disconnectedAt() - deletedAt, EngineEventHandler::kSessionEndDelayMillis);
    // Bob shares a room with carol, so he is told to sync, while his own session stays connected.
    ASSERT_TRUE(waitUntil([&] { return bob->count(Type::DataSyncRequiredEvent) == 1; }));
    EXPECT_FALSE(bob->isDisconnected());
}

TEST(EngineEventHandlerTest, ReadMarksSendNothing)
{
    ServerWorld world;
    Client *alice = world.login(kAlice);
    Client *bob = world.login(kBob);
    // Bob marks alice's message as read. Neither the author nor the reader may be sent anything.
    world.engine()->textMessageEngine()->markTextMessagesAsRead({kGeneralByAlice}, kBob);
    // There is no event to wait for, so a fixed time has to pass before the empty lists mean
    // anything.
    ASSERT_TRUE(waitPast(nowMillis() + 300));
    ASSERT_TRUE(world.settle(world.clients()));
    EXPECT_EQ(alice->types(), QList<NetworkMessageType>());
    EXPECT_EQ(bob->types(), QList<NetworkMessageType>());
}

TEST(EngineEventHandlerTest, NewMessagesQueuePushesForOtherMembersDevices)
{
    ServerWorld world([](Engine *engine) {
        engine->serverPropertyEngine()->setPushNotificationOptions(PushNotificationOptions(true));
    });
    // Every session below misses or meets one condition: alice has a token but is the author,
    // carol has none, dave is not a member. Only bob's phone remains.
    PushNotificationSender *push = world.server()->pushNotificationSender();
    // Phones without connections: push is how they are reached.
    world.createSession(kAlice, ClientType::iOS, QStringLiteral("alice-token"));
    world.createSession(kBob, ClientType::iOS, QStringLiteral("bob-token"));
    world.createSession(kCarol, ClientType::iOS, QString());
    world.createSession(kDave, ClientType::iOS, QStringLiteral("dave-token"));

    // Must exist before the message is created, since the log is the evidence of whom the sender
    // tried to reach.
    LogCapture log;
    TextMessageEngine *messages = world.engine()->textMessageEngine();
    const qint64 messageId = messages->createNewTextMessage(
        kAlice, kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
        QStringLiteral("ping"), TextMessageProperties());
    // Read directly after the creation, before waitUntil gives the sender time to work through its
    // queue.
    EXPECT_EQ(push->numberOfQueuedNotifications(), 1);
    // No push service is available in this world, so each attempt ends in this log line. Exactly
    // one is expected.
    const QString delivered = QStringLiteral("Push notification not delivered, no push service:");
    ASSERT_TRUE(waitUntil([&] { return log.count(delivered) == 1; }));
    const QString bobsLine = QStringLiteral("clientType=%1, userId=2, roomId=10, textMessageId=%2")
                                 .arg(ClientType(ClientType::iOS).name())
                                 .arg(messageId);
    EXPECT_EQ(log.count(bobsLine), 1) << log.messages().join('\n').toStdString();
    // The comma closes the number, so "userId=3," does not match a longer id such as 30.
    EXPECT_EQ(log.count(QStringLiteral("userId=3,")), 0) << "a phone without a token";
    EXPECT_EQ(log.count(QStringLiteral("userId=1,")), 0) << "never to the author";
    EXPECT_EQ(log.count(QStringLiteral("userId=4,")), 0) << "not a member";

    // Switched off while the server is running, and the next message must already respect it. The
    // earlier notification has been logged by now, so a queue of 0 below speaks for the second
    // message alone.
    world.engine()->serverPropertyEngine()->setPushNotificationOptions(
        PushNotificationOptions(false));
    messages->createNewTextMessage(kAlice, kGeneral, 0, TextMessageType::Regular,
                                   TextMarkupType::TextPlain, QStringLiteral("quiet"),
                                   TextMessageProperties());
    EXPECT_EQ(push->numberOfQueuedNotifications(), 0);
}
