/*
 * Checks six rules that each follow one effective room right, first in a table and then on
 * watchers kept alive while rights and memberships change. For a table row a new world gets the
 * row's rights, answers() asks all six rules about one user and one room, and the resulting
 * six-letter mask is compared with the expected one. Since all six are asked at once, a row also
 * shows that a denial leaves the unrelated rights alone.
 */
#include "RoomViewsWorld.h"

#include "CanSendNudgePermissionWatcher.h"
#include "IntercomListenPermissionWatcher.h"
#include "IntercomStreamVideoPermissionWatcher.h"
#include "IntercomTalkPermissionWatcher.h"
#include "IntercomWatchVideoPermissionWatcher.h"
#include "ShareScreenPermissionWatcher.h"

#include <QStringList>

using namespace room_views;

namespace {

// The rule itself, a watcher made as the request path makes it and its
// clone must agree; the answer is the text the client reads.
template<typename Watcher>
QString answerText(World &world, qint64 roomId, qint64 userId)
{
    const Permission decided = Watcher::decide(roomId, userId, world.engine());
    Watcher watcher(roomId, userId, world.engine(), nullptr);
    EXPECT_EQ(watcher.permission(), decided) << "the watcher and its rule disagree";
    // Cloned with no parent, so the unique_ptr is what deletes the copy.
    const std::unique_ptr<PermissionWatcher> copy(watcher.clone(nullptr));
    EXPECT_EQ(copy->permission(), decided) << "the clone decides differently";
    // Equal answers do not prove the right class: with all rights granted, a clone of a different
    // rule would answer the same.
    EXPECT_NE(dynamic_cast<Watcher *>(copy.get()), nullptr) << "the clone is of another class";
    return decided.toString();
}

// One letter per rule, in this order, upper case when granted: S share
// screen, N nudge, L listen, T talk, W watch video, V stream video.
QString answers(World &world, qint64 roomId, qint64 userId)
{
    // The order has to match letters below, since the loop pairs the two arrays by index.
    const QString texts[] = {
        answerText<ShareScreenPermissionWatcher>(world, roomId, userId),
        answerText<CanSendNudgePermissionWatcher>(world, roomId, userId),
        answerText<IntercomListenPermissionWatcher>(world, roomId, userId),
        answerText<IntercomTalkPermissionWatcher>(world, roomId, userId),
        answerText<IntercomWatchVideoPermissionWatcher>(world, roomId, userId),
        answerText<IntercomStreamVideoPermissionWatcher>(world, roomId, userId),
    };
    // Index 3 is talk, so denying it alone turns "SNLTWV" into "SNLtWV". The array has a seventh
    // element, the terminating null, which the loop stops short of.
    const char letters[] = "SNLTWV";
    QString mask;
    for (int i = 0; i < 6; ++i) {
        const QChar letter = QLatin1Char(letters[i]);
        // The comparison is with the whole text, so a denial that carries a reason matches neither
        // branch and shows up as a question mark.
        if (texts[i] == QLatin1String("Permission granted."))
            mask += letter;
        else if (texts[i] == QLatin1String("Permission denied."))
            mask += letter.toLower();
        else
            mask += QLatin1Char('?'); // a reason where none belongs
    }
    return mask;
}

constexpr auto kDenied = PermissionState::Denied;
constexpr auto kGranted = PermissionState::Granted;

} // namespace

TEST(RoomRightRulesTest, EachRuleReadsItsOwnEffectiveRight)
{
    struct Case
    {
        const char *name;
        // Changes made on top of a world in which every right starts granted. An entry without a
        // state denies, as the expected masks show.
        QList<Right> rights;
        qint64 userId;
        qint64 roomId;
        const char *mask;
    };
    // Membership comes first: without it even an administrator gets "snltwv". For an ordinary
    // member a personal grant wins over the room's set but not over the basic set. A moderator
    // passes over the room's denials, and an active administrator who is a member passes over the
    // basic ones as well.
    const Case cases[] = {
        {"member, all granted", {}, kBen, kHall, "SNLTWV"},
        {"member of a private room", {}, kBen, kPair, "SNLTWV"},
        {"not a member", {}, kCid, kHall, "snltwv"},
        {"administrator not a member", {}, kDan, kUnnamed, "snltwv"},
        {"missing room", {}, kBen, kNoRoom, "snltwv"},
        {"missing user", {}, kNoUser, kHall, "snltwv"},
        {"share screen denied for public rooms",
         {{Layer::BasicPublic, &RoomPermissions::setCanShareScreen}},
         kBen,
         kHall,
         "sNLTWV"},
        {"nudge denied for public rooms",
         {{Layer::BasicPublic, &RoomPermissions::setCanSendNudge}},
         kBen,
         kHall,
         "SnLTWV"},
        {"listen denied",
         {{Layer::BasicPublic, &RoomPermissions::setCanIntercomListen}},
         kBen,
         kHall,
         "SNlTWV"},
        {"talk denied",
         {{Layer::BasicPublic, &RoomPermissions::setCanIntercomTalk}},
         kBen,
         kHall,
         "SNLtWV"},
        {"watch video denied",
         {{Layer::BasicPublic, &RoomPermissions::setCanIntercomWatchVideo}},
         kBen,
         kHall,
         "SNLTwV"},
        {"stream video denied",
         {{Layer::BasicPublic, &RoomPermissions::setCanIntercomStreamVideo}},
         kBen,
         kHall,
         "SNLTWv"},
        {"intercom denied takes the four intercom rights",
         {{Layer::BasicPublic, &RoomPermissions::setCanUseIntercom}},
         kBen,
         kHall,
         "SNltwv"},
        {"intercom denied by the room alone",
         {{Layer::HallSpecific, &RoomPermissions::setCanUseIntercom}},
         kBen,
         kHall,
         "SNltwv"},
        {"public denials leave a private room alone",
         {{Layer::BasicPublic, &RoomPermissions::setCanShareScreen},
          {Layer::BasicPublic, &RoomPermissions::setCanUseIntercom}},
         kBen,
         kPair,
         "SNLTWV"},
        {"private set decides a private room",
         {{Layer::BasicPrivate, &RoomPermissions::setCanSendNudge},
          {Layer::BasicPrivate, &RoomPermissions::setCanIntercomTalk}},
         kBen,
         kPair,
         "SnLtWV"},
        {"room takes a right away",
         {{Layer::HallSpecific, &RoomPermissions::setCanShareScreen}},
         kBen,
         kHall,
         "sNLTWV"},
        {"personal grant restores what the room took",
         {{Layer::HallSpecific, &RoomPermissions::setCanShareScreen},
          {Layer::BenInHall, &RoomPermissions::setCanShareScreen, kGranted}},
         kBen,
         kHall,
         "SNLTWV"},
        {"personal grant cannot beat the basic set",
         {{Layer::BasicPublic, &RoomPermissions::setCanSendNudge},
          {Layer::BenInHall, &RoomPermissions::setCanSendNudge, kGranted}},
         kBen,
         kHall,
         "SnLTWV"},
        {"personal denial",
         {{Layer::BenInHall, &RoomPermissions::setCanIntercomWatchVideo, kDenied}},
         kBen,
         kHall,
         "SNLTwV"},
        {"moderator ignores the room's denials",
         {{Layer::HallSpecific, &RoomPermissions::setCanShareScreen},
          {Layer::HallSpecific, &RoomPermissions::setCanUseIntercom}},
         kAnn,
         kHall,
         "SNLTWV"},
        {"active administrator member has every right",
         {{Layer::BasicPublic, &RoomPermissions::setCanShareScreen},
          {Layer::BasicPublic, &RoomPermissions::setCanUseIntercom}},
         kDan,
         kHall,
         "SNLTWV"},
        {"suspended administrator is an ordinary member",
         {{Layer::BasicPublic, &RoomPermissions::setCanShareScreen},
          {Layer::BasicPublic, &RoomPermissions::setCanUseIntercom}},
         kEve,
         kHall,
         "sNltwv"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, because rights applied for one row would otherwise still hold
        // in the next.
        World world;
        world.apply(c.rights);
        EXPECT_EQ(answers(world, c.roomId, c.userId), QString::fromLatin1(c.mask));
    }
}

// Two watchers for the same user and room but different rights show that a signal follows the
// watcher's own answer and not just the arrival of an event.
TEST(RoomRightRulesTest, LiveWatcherFollowsItsRight)
{
    World world;
    ShareScreenPermissionWatcher watcher(kHall, kBen, world.engine(), nullptr);
    IntercomTalkPermissionWatcher talk(kHall, kBen, world.engine(), nullptr);
    int changes = 0;
    int talkChanges = 0;
    QObject::connect(&watcher, &PermissionWatcher::changed, [&] { ++changes; });
    QObject::connect(&talk, &PermissionWatcher::changed, [&] { ++talkChanges; });
    // Both counts below assume a granted start; if it were denied already, taking the right away
    // would change nothing.
    ASSERT_TRUE(watcher.permission().isGranted());

    world.apply({Layer::BasicPublic, &RoomPermissions::setCanShareScreen});
    EXPECT_FALSE(watcher.permission().isGranted());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(talkChanges, 0) << "another right changed";

    // Talk goes from granted to denied and signals. Share screen was denied one step earlier, so
    // its new answer equals the old one and its count stays at 1.
    world.leave(kBen, kHall);
    EXPECT_EQ(changes, 1) << "already denied";
    EXPECT_EQ(talkChanges, 1);
    EXPECT_FALSE(talk.permission().isGranted());

    // Talk comes back because only the membership was missing; its right was never taken away.
    world.join(kBen, kHall);
    EXPECT_EQ(talkChanges, 2);
    EXPECT_TRUE(talk.permission().isGranted());
}
