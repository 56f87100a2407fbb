/*
 * Checks the text the watcher returns for a room and viewer, and the roomDisplayNameChanged
 * signals that follow engine events. The tests build their own World and take the watcher from its
 * engine. Those about changes ask for some names first, because a change is announced only for a
 * room and viewer already asked for. They then attach a NameSignals, make the change, and compare
 * what take() returns and what a new question answers.
 */
#include "RoomViewsWorld.h"

#include "LogCapture.h"
#include "RoomsDisplayNamesWatcher.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"

#include <QMetaMethod>
#include <QStringList>

using namespace room_views;

namespace {

// Every roomDisplayNameChanged as "room/viewer", in the order emitted.
class NameSignals
{
public:
    // Attached after the first questions in the tests, so it holds only what later changes emit.
    explicit NameSignals(RoomsDisplayNamesWatcher *watcher)
    {
        // The lambda captures this, so the recorder must not be copied or moved and has to be
        // there for as long as the watcher can emit.
        QObject::connect(watcher, &RoomsDisplayNamesWatcher::roomDisplayNameChanged,
                         [this](qlonglong roomId, qlonglong userId) {
                             // Room first, then viewer: "11/3" says that the name of room 11
                             // changed for viewer 3.
                             m_texts.append(QStringLiteral("%1/%2").arg(roomId).arg(userId));
                         });
    }

    // What was emitted since the last take.
    QStringList take() { return std::exchange(m_texts, {}); }

private:
    QStringList m_texts;
};

// One question and its expected answer; the name is read as UTF-8.
struct Ask
{
    qint64 roomId;
    qint64 viewerId;
    const char *name;
};

// More than a check: each question makes the watcher remember that room and viewer, which is what
// later signals depend on. Adding or reordering questions before a change therefore alters the
// signals a test must expect.
void expectNames(RoomsDisplayNamesWatcher *watcher, std::initializer_list<Ask> asks)
{
    for (const Ask &ask : asks) {
        SCOPED_TRACE(
            QStringLiteral("room %1 for %2").arg(ask.roomId).arg(ask.viewerId).toStdString());
        EXPECT_EQ(watcher->roomDisplayName(ask.roomId, ask.viewerId), QString::fromUtf8(ask.name));
    }
}

} // namespace

TEST(RoomsDisplayNamesWatcherTest, NameAsEachViewerSeesIt)
{
    World world;
    RoomsDisplayNamesWatcher *watcher = RoomsDisplayNamesWatcher::instance(world.engine());
    // A public room without a name lists all its members, while a private one leaves the viewer
    // out. So Ann sees "ann, ben, cid" for room 11 but only "ben" for room 20.
    const Ask cases[] = {
        {kPair, kAnn, "ben"},
        {kPair, kBen, "ann"},
        {kPair, kCid, "ann, ben"}, // not a member: nobody is left out
        {kHall, kAnn, "hall"},
        {kHall, kGus, "hall"},
        {kUnnamed, kAnn, "ann, ben, cid"}, // the viewer included
        {kUnnamed, kGus, "ann, ben, cid"},
        {kAlone, kAnn, "21"}, // nobody else: the id
    };
    for (const Ask &c : cases) {
        SCOPED_TRACE(QStringLiteral("room %1 for %2").arg(c.roomId).arg(c.viewerId).toStdString());
        // A fresh capture for each case, so a critical message is reported under the case that
        // caused it. Room 21 shows its id without logging, unlike a room that does not exist.
        LogCapture log;
        // The static computation runs first and needs no watcher; both ways must give the same
        // text.
        EXPECT_EQ(
            RoomsDisplayNamesWatcher::computeRoomDisplayName(c.roomId, c.viewerId, world.engine()),
            QString::fromUtf8(c.name));
        EXPECT_EQ(watcher->roomDisplayName(c.roomId, c.viewerId), QString::fromUtf8(c.name));
        // From the cache the second time, the same.
        EXPECT_EQ(watcher->roomDisplayName(c.roomId, c.viewerId), QString::fromUtf8(c.name));
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    }
}

TEST(RoomsDisplayNamesWatcherTest, MissingRoomShowsItsIdAndIsNotKept)
{
    World world;
    RoomsDisplayNamesWatcher *watcher = RoomsDisplayNamesWatcher::instance(world.engine());
    {
        LogCapture log;
        EXPECT_EQ(watcher->roomDisplayName(kNoRoom, kAnn), QStringLiteral("30"));
        EXPECT_EQ(watcher->roomDisplayName(kNoRoom, kAnn), QStringLiteral("30"));
        EXPECT_EQ(RoomsDisplayNamesWatcher::computeRoomDisplayName(kNoRoom, kAnn, world.engine()),
                  QStringLiteral("30"));
        // Three lookups, three messages: two through the watcher and one through the static call.
        // Had the watcher kept "30" after the first, the second would have logged nothing and the
        // count would be two.
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  QStringList(3, QStringLiteral("\"Room not found by roomId=30.\"")));
    }
    // A room created later under that id comes with its members and no
    // membership events: only an id text that was never kept can give way.
    world.engine()->roomEngine()->createRoom(
        Room(kNoRoom, RoomType::Private, QString(), RoomProperties(), 4000, 4000),
        {UserToRoomRelation(kAnn, kNoRoom, {}), UserToRoomRelation(kGus, kNoRoom, {})});
    // Ann and Gus are the members, and the viewer Ann is left out, which leaves "gus".
    EXPECT_EQ(watcher->roomDisplayName(kNoRoom, kAnn), QStringLiteral("gus"));
}

TEST(RoomsDisplayNamesWatcherTest, RenamedUserChangesTheNamesAskedForOnce)
{
    World world;
    RoomsDisplayNamesWatcher *watcher = RoomsDisplayNamesWatcher::instance(world.engine());
    expectNames(watcher,
                {{kPair, kBen, "ann"},
                 {kUnnamed, kAnn, "ann, ben, cid"},
                 {kUnnamed, kCid, "ann, ben, cid"},
                 {kHall, kBen, "hall"}});
    // The four questions above fix who can be told: Ben for the pair, Ann and then Cid for room
    // 11, Ben for the hall.
    NameSignals names(watcher);

    world.renameUser(kAnn, QStringLiteral("Annie"));
    // Ann's rooms in order; in a room, the last member noted comes first.
    // Ann never asked for the pair, nobody but Ben did; the hall keeps its
    // own name.
    EXPECT_EQ(names.take(), QStringList({"11/3", "11/1", "20/2"}));
    expectNames(watcher,
                {{kPair, kBen, "Annie"},
                 {kUnnamed, kAnn, "Annie, ben, cid"},
                 {kUnnamed, kCid, "Annie, ben, cid"},
                 {kHall, kBen, "hall"}});

    // Announced again without a change of name: nothing to tell.
    world.renameUser(kAnn, QStringLiteral("Annie"));
    // The user update still runs through the engine, but the recomputed text equals the remembered
    // one, so no signal is due.
    EXPECT_EQ(names.take(), QStringList());
    // Nobody asked for a name where Gus is a member.
    world.renameUser(kGus, QStringLiteral("Gustav"));
    EXPECT_EQ(names.take(), QStringList());
}

TEST(RoomsDisplayNamesWatcherTest, JoinsAndLeavesRenameUnnamedRooms)
{
    World world;
    RoomsDisplayNamesWatcher *watcher = RoomsDisplayNamesWatcher::instance(world.engine());
    expectNames(watcher,
                {{kUnnamed, kCid, "ann, ben, cid"}, {kPair, kAnn, "ben"}, {kHall, kBen, "hall"}});
    NameSignals names(watcher);

    world.join(kDan, kUnnamed);
    // Cid is the only viewer who asked about room 11, so Ann, Ben and Dan are not told although
    // the text changed for them too.
    EXPECT_EQ(names.take(), QStringList({"11/3"}));
    world.join(kCid, kPair);
    EXPECT_EQ(names.take(), QStringList({"20/1"}));
    world.leave(kBen, kUnnamed);
    EXPECT_EQ(names.take(), QStringList({"11/3"}));
    world.join(kGus, kHall); // a named room keeps its name
    EXPECT_EQ(names.take(), QStringList());
    // Dan's question matters for the next step: it makes him a remembered viewer of room 11, so
    // his missing signal below comes from his leaving and not from never having asked.
    expectNames(watcher,
                {{kUnnamed, kCid, "ann, cid, dan"},
                 {kPair, kAnn, "ben, cid"},
                 {kHall, kBen, "hall"},
                 {kUnnamed, kDan, "ann, cid, dan"}});

    // The one who leaves is no member to refresh any more, and is not told.
    world.leave(kDan, kUnnamed);
    EXPECT_EQ(names.take(), QStringList({"11/3"}));
}

TEST(RoomsDisplayNamesWatcherTest, RoomRenamesAndDeletions)
{
    World world;
    RoomsDisplayNamesWatcher *watcher = RoomsDisplayNamesWatcher::instance(world.engine());
    expectNames(watcher,
                {{kHall, kAnn, "hall"},
                 {kHall, kBen, "hall"},
                 {kUnnamed, kAnn, "ann, ben, cid"},
                 {kPair, kBen, "ann"}});
    NameSignals names(watcher);

    world.renameRoom(kHall, QStringLiteral("lobby"));
    // Ann asked before Ben, and the latest viewer is told first.
    EXPECT_EQ(names.take(), QStringList({"10/2", "10/1"}));
    world.renameRoom(kUnnamed, QStringLiteral("den"));
    EXPECT_EQ(names.take(), QStringList({"11/1"}));
    expectNames(watcher, {{kHall, kAnn, "lobby"}, {kUnnamed, kAnn, "den"}});
    world.renameRoom(kUnnamed, QString());
    EXPECT_EQ(names.take(), QStringList({"11/1"}));
    expectNames(watcher, {{kUnnamed, kAnn, "ann, ben, cid"}});
    // A private room is named after its members whatever it is called.
    world.renameRoom(kPair, QStringLiteral("ignored"));
    EXPECT_EQ(names.take(), QStringList());

    world.engine()->roomEngine()->deleteRoom(kHall);
    EXPECT_EQ(names.take(), QStringList()) << "a deletion is silent";
    // Started after the deletion, so the message found below comes from the new question. That the
    // answer is "10" and not "lobby" shows the remembered name went with the room.
    LogCapture log;
    expectNames(watcher, {{kHall, kAnn, "10"}});
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=10.")));
}

TEST(RoomsDisplayNamesWatcherTest, OtherEventsLeaveTheNamesAlone)
{
    World world;
    RoomsDisplayNamesWatcher *watcher = RoomsDisplayNamesWatcher::instance(world.engine());
    expectNames(watcher, {{kUnnamed, kAnn, "ann, ben, cid"}, {kPair, kAnn, "ben"}});
    NameSignals names(watcher);
    // Without this recorder the empty signal list would prove little: it shows that all three
    // events really went out and left the names alone.
    engine_test::EventRecorder events(world.engine());

    UserToRoomRelationProperties moderator;
    moderator.setIsModerator(true);
    world.engine()->userToRoomRelationEngine()->updateUserToRoomRelation(
        UserToRoomRelation(kBen, kUnnamed, moderator));
    // A change to a basic right reaches listeners as ServerPropertyChanged, the second type
    // expected below.
    world.apply({Layer::BasicPublic, &RoomPermissions::setCanSendNudge});
    world.engine()->textMessageEngine()->createTextMessage(
        TextMessage(120, kBen, kUnnamed, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                    QStringLiteral("hi"), TextMessageProperties(), 5000, 5000));

    EXPECT_EQ(events.types(),
              QList<EngineEventType>({EngineEventType::UserToRoomRelationUpdated,
                                      EngineEventType::ServerPropertyChanged,
                                      EngineEventType::TextMessagesCreated}));
    EXPECT_EQ(names.take(), QStringList());
}

TEST(RoomsDisplayNamesWatcherTest, DiscardedWritesDropEveryName)
{
    World world;
    RoomsDisplayNamesWatcher *watcher = RoomsDisplayNamesWatcher::instance(world.engine());
    expectNames(watcher, {{kPair, kAnn, "ben"}, {kHall, kAnn, "hall"}});
    NameSignals names(watcher);

    // Written behind the engine's back, as a rollback leaves it.
    User ben = world.storage()->userDao()->findUserByUserId(kBen);
    UserProperties properties = ben.properties();
    properties.setNickname(QStringLiteral("Benjamin"));
    world.storage()->userDao()->updateUser(User(ben.userId(), ben.userName(), ben.passwordHash(),
                                                ben.status(), ben.isAdmin(), properties,
                                                ben.createdUtcMillis(), 6000));
    Room hall = world.storage()->roomDao()->findRoomByRoomId(kHall);
    world.storage()->roomDao()->updateRoom(Room(hall.roomId(), hall.roomType(),
                                                QStringLiteral("atrium"), hall.properties(),
                                                hall.createdUtcMillis(), 6000));
    // Writing through the DAO raises no engine event, so the old names must still come from the
    // cache. This also proves that the new names below are due to the signal alone.
    expectNames(watcher, {{kPair, kAnn, "ben"}, {kHall, kAnn, "hall"}});

    // Emitted by hand in place of a real rollback.
    emit world.engine()->writesDiscarded();
    // Both names are out of date by now, yet nobody is told: whoever shows names has to ask again
    // after discarded writes.
    EXPECT_EQ(names.take(), QStringList());
    expectNames(watcher, {{kPair, kAnn, "Benjamin"}, {kHall, kAnn, "atrium"}});
}

TEST(RoomsDisplayNamesWatcherTest, OneInstancePerEngineOwnedByIt)
{
    World world;
    RoomsDisplayNamesWatcher *watcher = RoomsDisplayNamesWatcher::instance(world.engine());
    EXPECT_EQ(RoomsDisplayNamesWatcher::instance(world.engine()), watcher);
    // As a child of the engine, the watcher is deleted with it, so the pointer must not be used
    // after the World is gone.
    EXPECT_EQ(watcher->parent(), world.engine());
    EXPECT_EQ(watcher->objectName(), QStringLiteral("RoomsDisplayNamesWatcher::instance"));

    const QMetaObject *meta = watcher->metaObject();
    EXPECT_STREQ(meta->className(), "RoomsDisplayNamesWatcher");
    QStringList methods;
    // Starting at methodOffset() skips what QObject itself declares. Only signals, slots and
    // invokable methods appear here, so roomDisplayName is not in the list, and a new slot or
    // signal would have to be added to it.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        methods.append(QString::fromLatin1(meta->method(i).methodSignature()));
    EXPECT_EQ(
        methods,
        QStringList({"roomDisplayNameChanged(qlonglong,qlonglong)", "onEngineEvent(EngineEvent)"}));
}
