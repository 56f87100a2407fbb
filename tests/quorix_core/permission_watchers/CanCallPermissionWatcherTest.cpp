/*
 * Builds a small message-rules world for each case, applies a list of right changes to it and
 * compares the answer of CanCallPermissionWatcher for one user and one room with the expected
 * text. In a public room the caller's own membership, listening and talking decide. In a private
 * room the other members' rights count as well, so even an active administrator is refused when
 * those he would call may not listen or talk.
 */
#include "CanCallPermissionWatcher.h"
#include "MessageRulesWorld.h"

using namespace message_rules;

namespace {

constexpr PermissionState kGrant = PermissionState::Granted;

TEST(CanCallPermissionWatcherTest, CallerAndInAPrivateRoomEveryoneCalledMustListenAndTalk)
{
    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 roomId;
        QList<Right> rights;
        QString text;
    };
    // An entry with no third value stands for a denial; a grant has to be spelled out with kGrant.
    const Right noPublicTalk {Layer::BasicPublic, &RoomPermissions::setCanIntercomTalk};
    const Right noPrivateTalk {Layer::BasicPrivate, &RoomPermissions::setCanIntercomTalk};
    const Right noPrivateListen {Layer::BasicPrivate, &RoomPermissions::setCanIntercomListen};
    // Where a grant and a denial meet, the row name says which wins. With noPublicTalk, kAdmin is
    // still granted in kPublic, while noPrivateTalk denies him in kPrivate.
    const Case cases[] = {
        {"member of a public room", kAuthor, kPublic, {}, kGranted},
        {"non-member", kOutsider, kPublic, {}, kDenied},
        {"administrator who is no member", kAdminInNoRoom, kPublic, {}, kDenied},
        {"missing room", kAuthor, kNoRoom, {}, kDenied},
        {"caller may not talk", kAuthor, kPublic, {noPublicTalk}, kDenied},
        {"caller may not listen, by the room",
         kAuthor,
         kPublic,
         {{Layer::Specific, &RoomPermissions::setCanIntercomListen}},
         kDenied},
        {"the room's denial restored personally",
         kAuthor,
         kPublic,
         {{Layer::Specific, &RoomPermissions::setCanIntercomListen},
          {Layer::AuthorPersonal, &RoomPermissions::setCanIntercomListen, kGrant}},
         kGranted},
        {"intercom closed takes listening and talking",
         kAuthor,
         kPublic,
         {{Layer::Specific, &RoomPermissions::setCanUseIntercom}},
         kDenied},
        {"moderator over the room's denial",
         kModerator,
         kPublic,
         {{Layer::Specific, &RoomPermissions::setCanUseIntercom}},
         kGranted},
        {"public room: the others' rights do not count", kAdmin, kPublic, {noPublicTalk}, kGranted},
        {"suspended administrator", kSuspendedAdmin, kPublic, {noPublicTalk}, kDenied},
        {"private room", kAuthor, kPrivate, {}, kGranted},
        {"private room, an administrator calls members who may not talk",
         kAdmin,
         kPrivate,
         {noPrivateTalk},
         kDenied},
        {"private room, an administrator calls members who may not listen",
         kAdmin,
         kPrivate,
         {noPrivateListen},
         kDenied},
        {"private room, caller may not talk", kAuthor, kPrivate, {noPrivateTalk}, kDenied},
        {"private room, the public set does not count",
         kAuthor,
         kPrivate,
         {noPublicTalk},
         kGranted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the rights applied by one row from reaching the next.
        World world;
        world.apply(c.rights);
        // answerText also checks that a clone of the watcher gives the same answer.
        EXPECT_EQ(answerText<CanCallPermissionWatcher>(world, c.userId, c.roomId), c.text);
    }
}

} // namespace
