/*
 * Tests the rules for creating, cloning, deleting, moderating and reading rooms, for changing
 * moderators and for pinning, archiving or muting, mostly through tables. A case gives a
 * situation, a watcherOf factory, the exact text expected and, where needed, a change to the
 * world's rights; expectAnswers runs them. A rule stops at its first failed check, so a denial's
 * text tells which check that was, and cases that fail two checks at once fix their order. The
 * last tests keep watchers alive to see which engine events make them decide again.
 */
#include "ClonePublicRoomPermissionWatcher.h"
#include "CreatePrivateRoomPermissionWatcher.h"
#include "CreatePublicRoomPermissionWatcher.h"
#include "DeleteRoomPermissionWatcher.h"
#include "Engine.h"
#include "LogCapture.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "ReadRoomContentPermissionWatcher.h"
#include "RoomEngine.h"
#include "RuleWorld.h"
#include "ServerPropertyEngine.h"
#include "SetPublicRoomModeratorPermissionWatcher.h"
#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"

#include <gtest/gtest.h>

namespace {

using W = RuleWorld;
constexpr PermissionState D = PermissionState::Denied;
constexpr PermissionState G = PermissionState::Granted;

// Stores a complete basic set, so both create rights have to be given each time; the remaining
// five are granted.
void setBasicGlobal(W &world, PermissionState createPrivate, PermissionState createPublic)
{
    world.engine()->serverPropertyEngine()->setBasicGlobalPermissions(
        GlobalPermissions(createPrivate, createPublic, G, G, G, G, G));
}

// Only the two create rights are set here. The five others stay inherited, so they keep following
// the basic set.
GlobalPermissions personalCreate(PermissionState createPrivate, PermissionState createPublic)
{
    const auto I = PermissionState::Inherited;
    return GlobalPermissions(createPrivate, createPublic, I, I, I, I, I);
}

} // namespace

// The cases fix this order: chat with oneself, acting user exists, acting user is active, other
// user exists, and only then the administrator's shortcut. For everyone else an existing pair or a
// missing right gives the same bare "Permission denied.", so the text does not tell those two
// apart.
TEST(RoomRulesTest, CreatePrivateRoom)
{
    using R = CreatePrivateRoomPermissionWatcher;
    // Denies private rooms but grants public ones, so a rule that read the wrong one of the two
    // rights would grant and fail the case.
    const auto basicDenied = [](W &w) { setBasicGlobal(w, D, G); };
    // The acting user comes last: watcherOf<R>(W::kOutsider, W::kMember) is the member asking for
    // a chat with the outsider. An other user of -1 means nobody is named and no lookup fails,
    // while 999 is reported as not found. The create right is still needed when nobody is named.
    expectAnswers({
        {"with oneself", watcherOf<R>(W::kMember, W::kMember),
         "Permission denied: Private chat with yourself."},
        {"with oneself, before the user is read", watcherOf<R>(W::kMissing, W::kMissing),
         "Permission denied: Private chat with yourself."},
        {"missing acting user", watcherOf<R>(W::kOutsider, W::kMissing),
         "Permission denied: User not found by userId=999."},
        {"suspended user", watcherOf<R>(W::kOutsider, W::kIdle),
         "Permission denied: UserStatus must be active."},
        {"suspended administrator", watcherOf<R>(W::kOutsider, W::kFrozen),
         "Permission denied: UserStatus must be active."},
        {"user being deleted", watcherOf<R>(W::kOutsider, W::kLeaving),
         "Permission denied: UserStatus must be active."},
        {"other user missing", watcherOf<R>(W::kMissing, W::kMember),
         "Permission denied: User not found by userId=999."},
        {"other user missing, before the administrator", watcherOf<R>(W::kMissing, W::kRoot),
         "Permission denied: User not found by userId=999."},
        {"nobody named", watcherOf<R>(-1, W::kMember), "Permission granted."},
        {"new pair", watcherOf<R>(W::kOutsider, W::kMember), "Permission granted."},
        {"pair exists", watcherOf<R>(W::kMod, W::kMember), "Permission denied."},
        {"pair exists, administrator", watcherOf<R>(W::kMember, W::kRoot), "Permission granted."},
        {"shared public rooms only", watcherOf<R>(W::kMod2, W::kMember), "Permission granted."},
        {"basic right denied", watcherOf<R>(W::kOutsider, W::kMember), "Permission denied.",
         basicDenied},
        {"basic right denied, nobody named", watcherOf<R>(-1, W::kMember), "Permission denied.",
         basicDenied},
        {"basic right denied, administrator", watcherOf<R>(W::kOutsider, W::kRoot),
         "Permission granted.", basicDenied},
        {"basic right denied, personal granted", watcherOf<R>(W::kOutsider, W::kMember),
         "Permission granted.",
         [](W &w) {
             // The two sets are crossed: basic denies private and grants public, personal does the
             // reverse. The grant can therefore come only from the personal create-private right.
             setBasicGlobal(w, D, G);
             w.setPersonalGlobalPermissions(W::kMember, personalCreate(G, D));
         }},
        {"personal right denied", watcherOf<R>(W::kOutsider, W::kMember), "Permission denied.",
         [](W &w) { w.setPersonalGlobalPermissions(W::kMember, personalCreate(D, G)); }},
    });
}

// Cloning checks the room first, then its type and the membership, and after that gives the same
// denials as creating a public room. An administrator gets no shortcut past the membership.
TEST(RoomRulesTest, CreateAndClonePublicRoom)
{
    using C = CreatePublicRoomPermissionWatcher;
    using K = ClonePublicRoomPermissionWatcher;
    // The mirror of the private-room case: only the public create right is denied.
    const auto basicDenied = [](W &w) { setBasicGlobal(w, G, D); };
    // The status text is "User status must be active." here, while the private-room and delete
    // rules say "UserStatus must be active."; the texts are matched exactly, so the two spellings
    // are not interchangeable.
    expectAnswers({
        {"missing user", watcherOf<C>(W::kMissing),
         "Permission denied: User not found by userId=999."},
        {"suspended user", watcherOf<C>(W::kIdle),
         "Permission denied: User status must be active."},
        {"suspended administrator", watcherOf<C>(W::kFrozen),
         "Permission denied: User status must be active."},
        {"member", watcherOf<C>(W::kMember), "Permission granted."},
        {"basic right denied", watcherOf<C>(W::kMember),
         "Permission denied: Denied by permission settings.", basicDenied},
        {"basic right denied, administrator", watcherOf<C>(W::kRoot), "Permission granted.",
         basicDenied},
        {"basic right denied, personal granted", watcherOf<C>(W::kMember), "Permission granted.",
         [](W &w) {
             // Crossed again, this time with the personal set granting public rooms and denying
             // private ones, so reading the wrong right would deny.
             setBasicGlobal(w, G, D);
             w.setPersonalGlobalPermissions(W::kMember, personalCreate(D, G));
         }},

        {"clone: missing room", watcherOf<K>(W::kMissing, W::kMember),
         "Permission denied: Room not found by roomId=999."},
        {"clone: private room", watcherOf<K>(W::kPair, W::kMember),
         "Permission denied: Only Public room can be cloned."},
        {"clone: not a member", watcherOf<K>(W::kOpen, W::kOutsider),
         "Permission denied: UserToRoomRelation not found by userId=5 and roomId=10."},
        {"clone: administrator not a member", watcherOf<K>(W::kClosed, W::kRoot),
         "Permission denied: UserToRoomRelation not found by userId=1 and roomId=11."},
        {"clone: member", watcherOf<K>(W::kOpen, W::kMember), "Permission granted."},
        {"clone: suspended member", watcherOf<K>(W::kOpen, W::kIdle),
         "Permission denied: User status must be active."},
        {"clone: creation denied", watcherOf<K>(W::kOpen, W::kMember),
         "Permission denied: Denied by permission settings.", basicDenied},
    });
}

// An active administrator needs only an existing room. Others need a membership, which is enough
// in a private room, while a public room also asks for the moderator role.
TEST(RoomRulesTest, DeleteRoom)
{
    using R = DeleteRoomPermissionWatcher;
    // The suspended administrator is refused, so status is checked before the administrator's
    // shortcut. The missing room is asked for by kRoot, which shows that the shortcut does not
    // skip the room lookup. A plain member of a public room ends in the text that names the room
    // type.
    expectAnswers({
        {"missing user", watcherOf<R>(W::kOpen, W::kMissing),
         "Permission denied: User not found by userId=999."},
        {"suspended member", watcherOf<R>(W::kPair, W::kIdle),
         "Permission denied: UserStatus must be active."},
        {"suspended administrator", watcherOf<R>(W::kOpen, W::kFrozen),
         "Permission denied: UserStatus must be active."},
        {"missing room", watcherOf<R>(W::kMissing, W::kRoot),
         "Permission denied: Room not found by roomId=999."},
        {"administrator, not a member", watcherOf<R>(W::kClosed, W::kRoot), "Permission granted."},
        {"not a member", watcherOf<R>(W::kOpen, W::kOutsider),
         "Permission denied: UserToRoomRelation not found by userId=5 and roomId=10."},
        {"member of a private room", watcherOf<R>(W::kPair, W::kMember), "Permission granted."},
        {"moderator of a public room", watcherOf<R>(W::kOpen, W::kMod), "Permission granted."},
        {"member of a public room", watcherOf<R>(W::kOpen, W::kMember),
         "Permission denied: Unhandled RoomType:Public."},
    });
}

// Unlike deletion, moderating requires membership even of an administrator: kRoot is refused in
// kClosed here but may delete that room.
TEST(RoomRulesTest, ModerateAndReadRoom)
{
    using M = ModeratePublicRoomPermissionWatcher;
    using R = ReadRoomContentPermissionWatcher;
    // Reading depends on the membership alone. A suspended member may read, an administrator
    // outside the room may not, and room 999 is reported as a missing membership and not as a
    // missing room.
    expectAnswers({
        {"missing user", watcherOf<M>(W::kOpen, W::kMissing),
         "Permission denied: User not found by userId=999."},
        {"suspended administrator", watcherOf<M>(W::kOpen, W::kFrozen),
         "Permission denied: UserStatus must be active."},
        {"missing room", watcherOf<M>(W::kMissing, W::kMod),
         "Permission denied: Room not found by roomId=999."},
        {"administrator, not a member", watcherOf<M>(W::kClosed, W::kRoot),
         "Permission denied: UserToRoomRelation not found by userId=1 and roomId=11."},
        {"private room", watcherOf<M>(W::kPair, W::kRoot),
         "Permission denied: The meeting room type expected."},
        {"moderator", watcherOf<M>(W::kOpen, W::kMod), "Permission granted."},
        {"administrator member", watcherOf<M>(W::kOpen, W::kRoot), "Permission granted."},
        {"member", watcherOf<M>(W::kOpen, W::kMember),
         "Permission denied: Moderator or admin rights required."},

        {"read: member", watcherOf<R>(W::kOpen, W::kMember), "Permission granted."},
        {"read: suspended member", watcherOf<R>(W::kOpen, W::kIdle), "Permission granted."},
        {"read: administrator, not a member", watcherOf<R>(W::kClosed, W::kRoot),
         "Permission denied: UserToRoomRelation not found by userId=1 and roomId=11."},
        {"read: missing room", watcherOf<R>(W::kMissing, W::kMember),
         "Permission denied: UserToRoomRelation not found by userId=4 and roomId=999."},
    });
}

// The parameters are the room, the target user, the wanted moderator state and the acting user.
// For example (kOpen, kMod, false, kRoot) is the administrator taking the role from kMod.
TEST(RoomRulesTest, SetPublicRoomModerator)
{
    using R = SetPublicRoomModeratorPermissionWatcher;
    // The acting user's membership is checked first, so even a missing room is reported through
    // it. A suspended administrator counts as a plain member. Asking for the state the target
    // already has is refused. Removal works in kClosed, where kMod and kMod2 both moderate, but
    // not in kOpen, where kMod is the only one, whoever asks.
    expectAnswers({
        {"acting user not a member", watcherOf<R>(W::kOpen, W::kMember, true, W::kOutsider),
         "Permission denied: UserToRoomRelation not found by userId=5 and roomId=10."},
        {"missing room", watcherOf<R>(W::kMissing, W::kMember, true, W::kRoot),
         "Permission denied: UserToRoomRelation not found by userId=1 and roomId=999."},
        {"plain member", watcherOf<R>(W::kOpen, W::kIdle, true, W::kMember),
         "Permission denied: Room moderator or Admin privilege required."},
        {"suspended administrator", watcherOf<R>(W::kOpen, W::kMember, true, W::kFrozen),
         "Permission denied: Room moderator or Admin privilege required."},
        {"private room", watcherOf<R>(W::kPair, W::kMember, true, W::kRoot),
         "Permission denied: Cannot set moderator for private room."},
        {"target not a member", watcherOf<R>(W::kOpen, W::kOutsider, true, W::kMod),
         "Permission denied: UserToRoomRelation not found by userId=5 and roomId=10."},
        {"target already moderator", watcherOf<R>(W::kClosed, W::kMod2, true, W::kMod),
         "Permission denied: The target user is already moderator."},
        {"target already not moderator", watcherOf<R>(W::kOpen, W::kMember, false, W::kMod),
         "Permission denied: The target user is already not moderator."},
        {"the last moderator steps down", watcherOf<R>(W::kOpen, W::kMod, false, W::kMod),
         "Permission denied: Cannot disable the last moderator in this room."},
        {"administrator removes the last moderator",
         watcherOf<R>(W::kOpen, W::kMod, false, W::kRoot),
         "Permission denied: Cannot disable the last moderator in this room."},
        {"one of two moderators", watcherOf<R>(W::kClosed, W::kMod2, false, W::kMod),
         "Permission granted."},
        {"moderator promotes", watcherOf<R>(W::kOpen, W::kMember, true, W::kMod),
         "Permission granted."},
        {"administrator promotes", watcherOf<R>(W::kOpen, W::kMember, true, W::kRoot),
         "Permission granted."},
    });
}

TEST(RoomRulesTest, SetRoomPinnedOrArchivedOrMuted)
{
    using R = SetRoomPinnedOrArchivedOrMutedPermissionWatcher;
    {
        // The client gets a bare "Permission denied." from this rule and the reason goes to the
        // critical log, so the log has to be captured to tell the two denials apart.
        LogCapture log;
        // Neither status nor the administrator flag matters here: a suspended member is granted
        // and an administrator outside the room is denied.
        expectAnswers({
            {"member", watcherOf<R>(W::kOpen, W::kMember), "Permission granted."},
            {"suspended administrator member", watcherOf<R>(W::kOpen, W::kFrozen),
             "Permission granted."},
            {"administrator, not a member", watcherOf<R>(W::kClosed, W::kRoot),
             "Permission denied."},
            {"missing room", watcherOf<R>(W::kMissing, W::kMember), "Permission denied."},
        });
        // The inner quotes belong to the expected line, because Qt's debug stream puts quotes
        // around a QString.
        EXPECT_TRUE(log.messages(QtCriticalMsg)
                        .contains("\"UserToRoomRelation not found by userId=1 and roomId=11.\""))
            << log.messages().join('\n').toStdString();
        // Room 999 has no membership either, so this text shows that the room is looked up first.
        EXPECT_TRUE(log.messages(QtCriticalMsg).contains("\"Room not found by roomId=999.\""));
    }
}

// The pin/archive/mute rule reads only its room and the memberships in it,
// so it decides again only on their changes, and on every one of them: a
// watcher kept alive must stop granting to a former member.
TEST(RoomRulesTest, SetRoomPinnedOrArchivedOrMutedFollowsItsRoom)
{
    W world;
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher watcher(W::kOpen, W::kMember, world.engine(),
                                                            nullptr);
    ChangeCounter spy(&watcher);
    // Runs one change, then checks how many signals it caused and which answer it left. The steps
    // build on each other, so their order matters.
    const auto expectAfter = [&](const char *step, const std::function<void()> &change,
                                 int expectedCount, const char *text) {
        SCOPED_TRACE(step);
        spy.clear();
        change();
        EXPECT_EQ(spy.count(), expectedCount);
        EXPECT_EQ(watcher.permission().toString(), text);
    };
    expectAfter(
        "member leaves", [&] { world.leave(W::kMember, W::kOpen); }, 1, "Permission denied.");
    // The same user leaves a different room, which must not touch the answer for kOpen.
    expectAfter(
        "leaves elsewhere", [&] { world.leave(W::kMember, W::kClosed); }, 0, "Permission denied.");
    // Also prepares the next step: deleting the room can only signal if the answer is granted
    // beforehand.
    expectAfter(
        "joins again", [&] { world.join(W::kMember, W::kOpen); }, 1, "Permission granted.");
    // One signal is expected, for the move from granted to denied; a further decision on the same
    // deletion would give an equal answer and stay silent.
    expectAfter(
        "room deleted", [&] { world.engine()->roomEngine()->deleteRoom(W::kOpen); }, 1,
        "Permission denied.");

    // A room that is created with its member already in it announces only the room.
    const qint64 roomId = world.engine()->roomEngine()->nextRoomId();
    // Made before its room exists, so it starts out denied. The room created below has to use this
    // same id for the watcher to notice it.
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher early(roomId, W::kMember, world.engine(),
                                                          nullptr);
    ChangeCounter earlySpy(&early);
    UserToRoomRelationList relations;
    relations.append(UserToRoomRelation(W::kMember, roomId, UserToRoomRelationProperties()));
    world.engine()->roomEngine()->createRoom(
        Room(roomId, RoomType::Public, "new", RoomProperties(), 5000, 5000), relations);
    // The single signal shows that the creation of the watched room triggers a decision, and that
    // the membership can already be read at that moment.
    EXPECT_EQ(earlySpy.count(), 1);
    EXPECT_EQ(early.permission().toString(), "Permission granted.");
}

// The changed signal could not show this: the outsider stays denied with the same answer
// throughout, so every step would count 0. Counting log lines counts the decisions themselves.
TEST(RoomRulesTest, SetRoomPinnedOrArchivedOrMutedIgnoresOtherEvents)
{
    // A non-member's watcher logs the missing membership at every decision,
    // which shows which events it decides on.
    W world;
    LogCapture log;
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher watcher(W::kOpen, W::kOutsider, world.engine(),
                                                            nullptr);
    // The ids are those of kOutsider and kOpen. Only this exact line is counted, so other critical
    // messages do not disturb the result.
    const QString line = "\"UserToRoomRelation not found by userId=5 and roomId=10.\"";
    struct Step
    {
        const char *name;
        std::function<void()> change;
        int decisions;
    };
    // The steps share one world: kMod2 has to join kOpen before it can leave. The outsider becomes
    // an administrator in the second step and stays one, but the line is still logged, since this
    // rule gives administrators no shortcut. Even an update of the watched room itself causes no
    // decision, while a membership change in it does, whoever it concerns.
    const Step steps[] = {
        {"room updated", [&] { world.setRoomType(W::kOpen, RoomType::Public); }, 0},
        {"user updated", [&] { world.setAdmin(W::kOutsider, true); }, 0},
        {"membership elsewhere", [&] { world.setModerator(W::kMember, W::kClosed, true); }, 0},
        {"other room created", [&] { world.createPrivateRoom(W::kOutsider, W::kMod2); }, 0},
        {"membership updated, other user", [&] { world.setModerator(W::kMember, W::kOpen, true); },
         1},
        {"membership created, other user", [&] { world.join(W::kMod2, W::kOpen); }, 1},
        {"membership deleted, other user", [&] { world.leave(W::kMod2, W::kOpen); }, 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Drops the line logged when the watcher was constructed, and later those of the previous
        // step, so that only this step's decisions are counted.
        log.clear();
        step.change();
        EXPECT_EQ(log.messages(QtCriticalMsg).count(line), step.decisions);
    }
}
