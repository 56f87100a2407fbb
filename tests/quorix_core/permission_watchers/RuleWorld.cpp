/*
 * Builds an organisation of users and rooms for permission rules and runs tables of cases against
 * it. The constructor writes its records straight through the DAOs, while the setters rebuild one
 * record and send it through the engine. expectAnswers gives a case with a setup step an
 * organisation of its own, lets it change that, and then compares the watcher's answer as text.
 */
#include "RuleWorld.h"

#include "Engine.h"
#include "EngineImpl.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "Storage.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

#include <gtest/gtest.h>

namespace {

// The times derive from the id: a user with id 5 is created at 1005 and last modified at 2005.
User makeUser(qint64 userId, const char *name, UserStatus status, bool isAdmin,
              const UserProperties &properties = UserProperties())
{
    return User(userId, QString::fromLatin1(name), QStringLiteral("hash"), status, isAdmin,
                properties, 1000 + userId, 2000 + userId);
}

// One flag decides both self-adding and self-removing, so no room starts with just one of them
// allowed.
Room makeRoom(qint64 roomId, RoomType roomType, const char *name, bool selfAddAndRemove)
{
    RoomProperties properties;
    properties.setCanUserSelfAddToThisRoom(selfAddAndRemove);
    properties.setCanUserSelfRemoveFromThisRoom(selfAddAndRemove);
    return Room(roomId, roomType, QString::fromLatin1(name), properties, 1100 + roomId,
                1200 + roomId);
}

} // namespace

// Users and rooms go in before the memberships that refer to them.
RuleWorld::RuleWorld()
{
    Storage *storage = this->storage();
    UserProperties forced;
    forced.setIsUserForcedToChangeItsPassword(true);
    const User users[] = {
        makeUser(kRoot, "root", UserStatus::Active, true),
        makeUser(kFrozen, "frozen", UserStatus::Suspended, true),
        makeUser(kMod, "mod", UserStatus::Active, false),
        makeUser(kMember, "member", UserStatus::Active, false),
        makeUser(kOutsider, "outsider", UserStatus::Active, false),
        makeUser(kIdle, "idle", UserStatus::Suspended, false),
        makeUser(kLeaving, "leaving", UserStatus::DeletionInProgress, false),
        makeUser(kForced, "forced", UserStatus::Active, false, forced),
        makeUser(kMod2, "mod2", UserStatus::Active, false),
    };
    for (const User &user : users)
        storage->userDao()->insertUser(user);
    storage->roomDao()->insertRoom(makeRoom(kOpen, RoomType::Public, "open", true));
    storage->roomDao()->insertRoom(makeRoom(kClosed, RoomType::Public, "closed", false));
    storage->roomDao()->insertRoom(makeRoom(kPair, RoomType::Private, "pair", false));
    insertMembership(kMod, kOpen, true);
    // Together with the moderator above, this puts everyone but kOutsider and kMod2 in the open
    // room.
    for (const qint64 userId : {kMember, kRoot, kFrozen, kIdle, kLeaving, kForced})
        insertMembership(userId, kOpen);
    insertMembership(kMod, kClosed, true);
    // A second moderator, so the closed room has one left if the other goes; the open room has a
    // single one.
    insertMembership(kMod2, kClosed, true);
    insertMembership(kMember, kClosed);
    // Four members despite the room's name, one of them suspended, and none entered as moderator.
    for (const qint64 userId : {kMember, kMod, kRoot, kIdle})
        insertMembership(userId, kPair);
}

void RuleWorld::updateUser(const User &user)
{
    engine()->userEngine()->updateUser(user);
}

// The stored user is copied with one field replaced. The modification time moves on by one at each
// call, from 2005 to 2006 and then 2007, even if the status stays the same.
void RuleWorld::setStatus(qint64 userId, UserStatus status)
{
    const User old = user(userId);
    updateUser(User(userId, old.userName(), old.passwordHash(), status, old.isAdmin(),
                    old.properties(), old.createdUtcMillis(), old.lastModifiedUtcMillis() + 1));
}

void RuleWorld::setAdmin(qint64 userId, bool isAdmin)
{
    const User old = user(userId);
    updateUser(User(userId, old.userName(), old.passwordHash(), old.status(), isAdmin,
                    old.properties(), old.createdUtcMillis(), old.lastModifiedUtcMillis() + 1));
}

// Replaces the whole personal set; the other properties are carried over from the stored user.
void RuleWorld::setPersonalGlobalPermissions(qint64 userId, const GlobalPermissions &permissions)
{
    const User old = user(userId);
    UserProperties properties = old.properties();
    properties.setPersonalGlobalPermissions(permissions);
    updateUser(User(userId, old.userName(), old.passwordHash(), old.status(), old.isAdmin(),
                    properties, old.createdUtcMillis(), old.lastModifiedUtcMillis() + 1));
}

void RuleWorld::updateRoom(const Room &room)
{
    engine()->roomEngine()->updateRoom(room);
}

// Replaces all properties, so the self-add and self-remove flags from makeRoom are lost unless the
// caller sets them again.
void RuleWorld::setRoomProperties(qint64 roomId, const RoomProperties &properties)
{
    const Room old = room(roomId);
    updateRoom(Room(roomId, old.roomType(), old.roomName(), properties, old.createdUtcMillis(),
                    old.lastModifiedUtcMillis() + 1));
}

void RuleWorld::setRoomType(qint64 roomId, RoomType roomType)
{
    const Room old = room(roomId);
    updateRoom(Room(roomId, roomType, old.roomName(), old.properties(), old.createdUtcMillis(),
                    old.lastModifiedUtcMillis() + 1));
}

void RuleWorld::createPrivateRoom(qint64 userId, qint64 otherUserId)
{
    engine()->roomEngine()->createPrivateRoom(userId, otherUserId);
}

// A case that changes the organisation must do so in its setup; otherwise the cases after it would
// see the change.
void expectAnswers(const std::vector<RuleCase> &cases)
{
    // Cases that change nothing share one organisation.
    RuleWorld shared;
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the watcher and so destroyed after it, which keeps the engine alive for
        // as long as the watcher uses it.
        std::unique_ptr<RuleWorld> own;
        RuleWorld *world = &shared;
        if (c.setup) {
            own = std::make_unique<RuleWorld>();
            world = own.get();
            c.setup(*world);
        }
        // Made only after the setup, so the first answer already reflects the changed state.
        const std::unique_ptr<PermissionWatcher> watcher = c.make(world->engine());
        EXPECT_EQ(answerText(*watcher).toStdString(), c.text.toStdString());
    }
}
