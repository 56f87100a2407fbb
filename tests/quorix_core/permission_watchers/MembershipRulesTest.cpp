/*
 * Checks the answers of the watchers that decide who may join, leave, be added to or be removed
 * from public rooms. A table row pairs a watcher, built by watcherOf on the users and rooms of
 * RuleWorld, with the whole text expected, and expectAnswers compares the two. The text matters as
 * much as the verdict: a bare "Permission denied." and a denial with a reason show which rule
 * refused. Neighbouring rows often differ in one user or one room, so changing a membership in
 * RuleWorld can change what a row proves.
 */
#include "AddUserToPublicRoomPermissionWatcher.h"
#include "AddUserToPublicRoomsPermissionWatcher.h"
#include "CanUserSelfAddToRoomPermissionWatcher.h"
#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"
#include "LogCapture.h"
#include "RemoveUserFromPublicRoomPermissionWatcher.h"
#include "RuleWorld.h"

#include <gtest/gtest.h>

namespace {

using W = RuleWorld;

} // namespace

// Both watchers take a room and one user, who acts and is also the one joining or leaving. A
// missing or private room is refused with a reason before the user's rank counts, so even kRoot
// gets the room type text for kPair. After that, either the room's own setting or the rank grants:
// kClosed refuses kOutsider but admits kRoot, and it lets kMod leave. Suspension cancels the rank,
// hence the bare denial for kFrozen.
TEST(MembershipRulesTest, JoiningAndLeavingByOneself)
{
    using A = CanUserSelfAddToRoomPermissionWatcher;
    using R = CanUserSelfRemoveFromRoomPermissionWatcher;
    // Has to exist before the watchers are built in the list below, or their first decisions would
    // be missing from the counts.
    LogCapture log;
    expectAnswers({
        {"join: missing room", watcherOf<A>(W::kMissing, W::kOutsider),
         "Permission denied: Room not found by roomId=999."},
        {"join: private room", watcherOf<A>(W::kPair, W::kRoot),
         "Permission denied: Only RoomType::Public is allowed."},
        {"join: room allows it", watcherOf<A>(W::kOpen, W::kOutsider), "Permission granted."},
        {"join: room does not allow it", watcherOf<A>(W::kClosed, W::kOutsider),
         "Permission denied."},
        {"join: administrator", watcherOf<A>(W::kClosed, W::kRoot), "Permission granted."},
        {"join: suspended administrator", watcherOf<A>(W::kClosed, W::kFrozen),
         "Permission denied."},

        {"leave: missing room", watcherOf<R>(W::kMissing, W::kMember),
         "Permission denied: Room not found by roomId=999."},
        {"leave: private room", watcherOf<R>(W::kPair, W::kMember),
         "Permission denied: Only RoomType::Public is allowed."},
        {"leave: room allows it", watcherOf<R>(W::kOpen, W::kMember), "Permission granted."},
        {"leave: room does not allow it", watcherOf<R>(W::kClosed, W::kMember),
         "Permission denied."},
        {"leave: moderator", watcherOf<R>(W::kClosed, W::kMod), "Permission granted."},
        {"leave: administrator, not a member", watcherOf<R>(W::kClosed, W::kRoot),
         "Permission granted."},
        {"leave: suspended administrator, not a member", watcherOf<R>(W::kClosed, W::kFrozen),
         "Permission denied."},
    });
    // The moderator test comes first and meets the missing memberships, once
    // per decision (the watcher's and its clone's): a debug line each, since
    // a non-member is simply no moderator.
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
    const QStringList lines = log.messages(QtDebugMsg);
    // The same two administrators also try to join kClosed in the rows above. The leave row of
    // each one accounts for both of his lines, so the exact 2 also proves that the join rule logs
    // no missing membership.
    EXPECT_EQ(lines.count("\"UserToRoomRelation not found by userId=1 and roomId=11.\""), 2);
    EXPECT_EQ(lines.count("\"UserToRoomRelation not found by userId=2 and roomId=11.\""), 2);
    EXPECT_EQ(lines.count("\"UserToRoomRelation not found by userId=4 and roomId=11.\""), 0);
}

// Adding oneself and adding someone else follow different rules, chosen by whether target and
// acting user are the same. A self-join depends on the room's setting, while bringing in another
// needs a moderator or an active administrator, who need not be a member himself.
TEST(MembershipRulesTest, AddUserToPublicRoom)
{
    using R = AddUserToPublicRoomPermissionWatcher;
    // The arguments are target, room, acting user. A missing or private room gives the bare denial
    // here, without the reason that the self-join watcher reports for the same room.
    expectAnswers({
        {"moderator adds a non-member", watcherOf<R>(W::kOutsider, W::kClosed, W::kMod),
         "Permission granted."},
        {"administrator member adds", watcherOf<R>(W::kOutsider, W::kOpen, W::kRoot),
         "Permission granted."},
        {"administrator not a member adds", watcherOf<R>(W::kOutsider, W::kClosed, W::kRoot),
         "Permission granted."},
        {"suspended administrator adds", watcherOf<R>(W::kOutsider, W::kOpen, W::kFrozen),
         "Permission denied."},
        {"joins by himself", watcherOf<R>(W::kOutsider, W::kOpen, W::kOutsider),
         "Permission granted."},
        {"room closed to joining", watcherOf<R>(W::kOutsider, W::kClosed, W::kOutsider),
         "Permission denied."},
        // Being allowed to join gives no right to bring someone else in.
        {"member of an open room adds another", watcherOf<R>(W::kOutsider, W::kOpen, W::kMember),
         "Permission denied."},
        {"non-member of an open room adds another", watcherOf<R>(W::kMod2, W::kOpen, W::kOutsider),
         "Permission denied."},
        {"missing target", watcherOf<R>(W::kMissing, W::kOpen, W::kMod),
         "Permission denied: User is not exists."},
        {"missing user joins", watcherOf<R>(W::kMissing, W::kOpen, W::kMissing),
         "Permission denied: User is not exists."},
        {"target already a member", watcherOf<R>(W::kMember, W::kClosed, W::kMod),
         "Permission denied: User is already in Room."},
        {"joins again", watcherOf<R>(W::kMember, W::kOpen, W::kMember),
         "Permission denied: User is already in Room."},
        {"missing room", watcherOf<R>(W::kOutsider, W::kMissing, W::kRoot), "Permission denied."},
        {"private room", watcherOf<R>(W::kOutsider, W::kPair, W::kRoot), "Permission denied."},
    });
}

// The list is granted when no room in it refuses, and the rooms are asked in the order given. One
// closed room is therefore enough to refuse a self-join into kOpen and kClosed together.
TEST(MembershipRulesTest, AddUserToPublicRooms)
{
    using R = AddUserToPublicRoomsPermissionWatcher;
    using Ids = QList<qint64>;
    // An empty list is granted even to a missing acting user, since no room is there to refuse.
    // The two rows with kMember and the rooms kPair and kOpen show the order: with kPair first the
    // answer is its bare denial, with kOpen first it is "User is already in Room".
    expectAnswers({
        {"no rooms", watcherOf<R>(W::kOutsider, Ids(), W::kMissing), "Permission granted."},
        {"every room", watcherOf<R>(W::kOutsider, Ids {W::kOpen, W::kClosed}, W::kMod),
         "Permission granted."},
        {"first refusal gives the text",
         watcherOf<R>(W::kMember, Ids {W::kPair, W::kOpen}, W::kMod), "Permission denied."},
        {"reason of the refusing room", watcherOf<R>(W::kMember, Ids {W::kOpen, W::kPair}, W::kMod),
         "Permission denied: User is already in Room."},
        {"missing target", watcherOf<R>(W::kMissing, Ids {W::kClosed, W::kMissing}, W::kMod),
         "Permission denied: User is not exists."},
        {"member adds another to an open room",
         watcherOf<R>(W::kOutsider, Ids {W::kOpen}, W::kMember), "Permission denied."},
        {"joins rooms one of which is closed",
         watcherOf<R>(W::kOutsider, Ids {W::kOpen, W::kClosed}, W::kOutsider),
         "Permission denied."},
        {"administrator, not a member", watcherOf<R>(W::kOutsider, Ids {W::kClosed}, W::kRoot),
         "Permission granted."},
    });
}

// Removal is stricter than adding: an administrator must be a member of the room to remove
// someone, so kRoot succeeds in kOpen and fails in kClosed. The last moderator stays whoever asks,
// himself included. kMod is alone in that role in kOpen, while in kClosed kMod2 shares it, so
// either of them can go there.
TEST(MembershipRulesTest, RemoveUserFromPublicRoom)
{
    using R = RemoveUserFromPublicRoomPermissionWatcher;
    // The arguments are target, room, acting user. The "not found" text names the target, which is
    // why a moderator removing kOutsider and kOutsider leaving by himself read the same.
    expectAnswers({
        {"moderator removes a member", watcherOf<R>(W::kMember, W::kOpen, W::kMod),
         "Permission granted."},
        {"administrator member removes", watcherOf<R>(W::kMember, W::kOpen, W::kRoot),
         "Permission granted."},
        {"administrator not a member", watcherOf<R>(W::kMember, W::kClosed, W::kRoot),
         "Permission denied."},
        {"member removes another", watcherOf<R>(W::kIdle, W::kOpen, W::kMember),
         "Permission denied."},
        {"target not a member", watcherOf<R>(W::kOutsider, W::kOpen, W::kMod),
         "Permission denied: UserToRoomRelation not found by userId=5 and roomId=10."},
        {"the last moderator", watcherOf<R>(W::kMod, W::kOpen, W::kRoot),
         "Permission denied: Removing last Moderator from Public Room is forbidden."},
        {"the last moderator leaves", watcherOf<R>(W::kMod, W::kOpen, W::kMod),
         "Permission denied: Removing last Moderator from Public Room is forbidden."},
        {"one of two moderators", watcherOf<R>(W::kMod2, W::kClosed, W::kMod),
         "Permission granted."},
        {"moderator leaves a closed room", watcherOf<R>(W::kMod, W::kClosed, W::kMod),
         "Permission granted."},
        {"member leaves an open room", watcherOf<R>(W::kMember, W::kOpen, W::kMember),
         "Permission granted."},
        {"suspended member leaves", watcherOf<R>(W::kIdle, W::kOpen, W::kIdle),
         "Permission granted."},
        {"member leaves a closed room", watcherOf<R>(W::kMember, W::kClosed, W::kMember),
         "Permission denied."},
        {"member leaves a private room", watcherOf<R>(W::kMember, W::kPair, W::kMember),
         "Permission denied."},
        {"leaves a room he is not in", watcherOf<R>(W::kOutsider, W::kOpen, W::kOutsider),
         "Permission denied: UserToRoomRelation not found by userId=5 and roomId=10."},
    });
}
