#pragma once

#include "ChangeCounter.h"
#include "EngineWorld.h"
#include "GlobalPermissions.h"
#include "Permission.h"
#include "PermissionWatcher.h"
#include "Room.h"
#include "RoomPermissions.h"
#include "User.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Engine;

// A small organisation on a real database behind the storage cache, as the
// server runs it, in which each kind of user the rules tell apart has one
// representative:
//
//   users   1 root (active administrator)   2 frozen (suspended administrator)
//           3 mod                            4 member
//           5 outsider (in no room)          6 idle (suspended)
//           7 leaving (deletion in progress) 8 forced (must change password)
//           9 mod2
//   rooms   10 "open" (public, members may join and leave by themselves):
//              mod (moderator), member, root, frozen, idle, leaving, forced
//           11 "closed" (public, no joining or leaving by oneself):
//              mod, mod2 (moderators), member
//           20 "pair" (private): member, mod, root, idle
class RuleWorld : public EngineWorld
{
public:
    static constexpr qint64 kRoot = 1;
    static constexpr qint64 kFrozen = 2;
    static constexpr qint64 kMod = 3;
    static constexpr qint64 kMember = 4;
    static constexpr qint64 kOutsider = 5;
    static constexpr qint64 kIdle = 6;
    static constexpr qint64 kLeaving = 7;
    static constexpr qint64 kForced = 8;
    static constexpr qint64 kMod2 = 9;
    static constexpr qint64 kOpen = 10;
    static constexpr qint64 kClosed = 11;
    static constexpr qint64 kPair = 20;
    static constexpr qint64 kMissing = 999;

    RuleWorld();

    // Changes through the engine.
    void updateUser(const User &user);
    void setStatus(qint64 userId, UserStatus status);
    void setAdmin(qint64 userId, bool isAdmin);
    void setPersonalGlobalPermissions(qint64 userId, const GlobalPermissions &permissions);
    void updateRoom(const Room &room);
    void setRoomProperties(qint64 roomId, const RoomProperties &properties);
    void setRoomType(qint64 roomId, RoomType roomType);
    // A new private room of the two.
    void createPrivateRoom(qint64 userId, qint64 otherUserId);
};

// One situation of a rule: the world as set up (on a fresh organisation when
// setup is given), the watcher made in it and the text the client would read.
struct RuleCase
{
    const char *name;
    std::function<std::unique_ptr<PermissionWatcher>(Engine *)> make;
    QString text;
    std::function<void(RuleWorld &)> setup = {};
};

void expectAnswers(const std::vector<RuleCase> &cases);

// A maker of the watcher W(parameters..., userId, engine, no parent).
template<typename W, typename... Args>
std::function<std::unique_ptr<PermissionWatcher>(Engine *)> watcherOf(Args... args)
{
    return [=](Engine *engine) -> std::unique_ptr<PermissionWatcher> {
        return std::make_unique<W>(args..., engine, nullptr);
    };
}
