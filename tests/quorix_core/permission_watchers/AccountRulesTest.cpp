/*
 * Checks the permission rules for user accounts: changing status, admin role, password and
 * profile, searching for users, and a few global rights. A table row pairs a watcher made by
 * watcherOf with the full text it must answer, and may add a setup that changes the world for that
 * row. The helpers basic, personal and both build such setups from a short list of rights, and
 * globalWith fills in the rights not listed. Where a rule has both a target and an acting user,
 * the target is passed first.
 */
#include "AdminActionPermissionWatcher.h"
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"
#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"
#include "Engine.h"
#include "RuleWorld.h"
#include "SearchUserPermissionWatcher.h"
#include "ServerPropertyEngine.h"
#include "SetUserAdminRolePermissionWatcher.h"
#include "SetUserPasswordPermissionWatcher.h"
#include "SetUserStatusPermissionWatcher.h"
#include "UpdateUserProfilePermissionWatcher.h"

#include <gtest/gtest.h>

namespace {

using W = RuleWorld;
constexpr PermissionState D = PermissionState::Denied;
constexpr PermissionState G = PermissionState::Granted;
// The filler of personal sets: a right that a row does not list is then neither granted nor denied
// personally.
constexpr PermissionState I = PermissionState::Inherited;

// The rights the tables can change. The order matters, because globalWith uses the enumerator's
// value as a subscript into its index table; a new enumerator needs an entry at the same place
// there.
enum class Global { CreatePrivate, CreatePublic, SeeDetails, ChangePassword, RenewToken };

// Builds a full set of global permissions from the few that a row names; all others get the state
// in rest. An empty list gives a set made of rest alone, and if a right is listed twice the later
// pair wins.
GlobalPermissions globalWith(std::initializer_list<std::pair<Global, PermissionState>> states,
                             PermissionState rest)
{
    // One slot for each constructor argument of GlobalPermissions, in the same order.
    PermissionState s[7] = {rest, rest, rest, rest, rest, rest, rest};
    for (const auto &[right, state] : states) {
        // Maps a Global to its slot. The first four match their own value, but RenewToken has
        // value 4 and goes to slot 6, the last argument. Slots 4 and 5 have no enumerator, so they
        // keep the state in rest.
        const int index[] = {0, 1, 2, 3, 6};
        s[index[int(right)]] = state;
    }
    return GlobalPermissions(s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
}

// A setup that replaces the server-wide basic set. Rights not listed are granted, so a row that
// denies SeeDetails leaves the other six open, and a refusal can only come from the right it
// names.
std::function<void(W &)> basic(std::initializer_list<std::pair<Global, PermissionState>> states)
{
    // Built now and captured by value: the array behind an initializer_list is gone by the time
    // the setup runs, so the lambda must not hold the list itself.
    const GlobalPermissions permissions = globalWith(states, G);
    return
        [=](W &w) { w.engine()->serverPropertyEngine()->setBasicGlobalPermissions(permissions); };
}

// A setup that gives one user a personal set. Unlisted rights stay Inherited, so the row overrides
// just what it names for that user and leaves the basic set alone.
std::function<void(W &)> personal(qint64 userId,
                                  std::initializer_list<std::pair<Global, PermissionState>> states)
{
    const GlobalPermissions permissions = globalWith(states, I);
    return [=](W &w) { w.setPersonalGlobalPermissions(userId, permissions); };
}

// Joins two setups into one, since a row has room for a single setup. They run in the order given,
// so the second sees what the first has changed.
std::function<void(W &)> both(std::function<void(W &)> first, std::function<void(W &)> second)
{
    // The copies are needed because the returned function outlives the two parameters.
    return [=](W &w) {
        first(w);
        second(w);
    };
}

// The default list of accepted current statuses in the status rows. As it holds all three statuses
// the rows use, the check of the current status passes and the row reaches the transition rule
// behind it.
const QList<UserStatus> kAllStatuses
    = {UserStatus::Active, UserStatus::Suspended, UserStatus::DeletionInProgress};

} // namespace

// The rule takes the target, the statuses the target may have now, the new status and the actor.
// The list and the transition are separate checks with separate texts: an active member fails the
// list {Suspended} with "Wrong current UserStatus", but passes the full list and then fails the
// step from Active to Active with "Wrong user status transition".
TEST(AccountRulesTest, SetUserStatus)
{
    using R = SetUserStatusPermissionWatcher;
    // Rows pass their own list only when the list itself is tested; the order of its entries must
    // not matter.
    const auto suspend = [](qint64 target, qint64 actor, QList<UserStatus> allowed = kAllStatuses) {
        return watcherOf<R>(target, allowed, UserStatus(UserStatus::Suspended), actor);
    };
    const auto activate = [](qint64 target, qint64 actor) {
        return watcherOf<R>(target, kAllStatuses, UserStatus(UserStatus::Active), actor);
    };
    expectAnswers({
        {"not an administrator", suspend(W::kMember, W::kMod), "Permission denied."},
        {"suspended administrator", suspend(W::kMember, W::kFrozen), "Permission denied."},
        {"oneself", suspend(W::kRoot, W::kRoot),
         "Permission denied: You can't set user status for yourself."},
        {"missing target", suspend(W::kMissing, W::kRoot),
         "Permission denied: User not found by userId=999."},
        {"current status not allowed", suspend(W::kMember, W::kRoot, {UserStatus::Suspended}),
         "Permission denied: Wrong current UserStatus: Active."},
        {"allowed statuses in any order",
         suspend(W::kMember, W::kRoot, {UserStatus::DeletionInProgress, UserStatus::Active}),
         "Permission granted."},
        {"no change", activate(W::kMember, W::kRoot),
         "Permission denied: Wrong user status transition for user member: from Active to "
         "Active."},
        {"back from deletion", activate(W::kLeaving, W::kRoot),
         "Permission denied: Wrong user status transition for user leaving: from "
         "DeletionInProgress to Active."},
        {"shown by display name", activate(W::kMember, W::kRoot),
         "Permission denied: Wrong user status transition for user Mia Member: from Active to "
         "Active.",
         [](W &w) {
             // The refusal names the user, so this row sets a first and last name and expects "Mia
             // Member" where the row without them expects the user name "member".
             User old = w.user(W::kMember);
             UserProperties properties = old.properties();
             properties.setFirstName("Mia");
             properties.setLastName("Member");
             // The user is built anew from the old values, so that nothing but the properties
             // differs, above all not the status that the expected text reports.
             w.updateUser(User(old.userId(), old.userName(), old.passwordHash(), old.status(),
                               old.isAdmin(), properties, old.createdUtcMillis(),
                               old.lastModifiedUtcMillis()));
         }},
        {"suspend", suspend(W::kMember, W::kRoot), "Permission granted."},
        {"reactivate", activate(W::kIdle, W::kRoot), "Permission granted."},
        {"suspend another administrator", suspend(W::kFrozen, W::kRoot),
         "Permission denied: Wrong user status transition for user frozen: from Suspended to "
         "Suspended."},
    });
}

// The flag is the wanted state of the role, and asking for the state the user already has is
// refused. The suspended administrator plays two parts: as actor he has no admin power, yet as
// target he still counts as an administrator, so granting him the role fails and revoking it
// succeeds.
TEST(AccountRulesTest, SetUserAdminRole)
{
    using R = SetUserAdminRolePermissionWatcher;
    expectAnswers({
        {"not an administrator", watcherOf<R>(W::kMember, true, W::kMod), "Permission denied."},
        {"suspended administrator", watcherOf<R>(W::kMember, true, W::kFrozen),
         "Permission denied."},
        {"oneself", watcherOf<R>(W::kRoot, false, W::kRoot),
         "Permission denied: You can't enable or disable the admin role for yourself."},
        {"missing target", watcherOf<R>(W::kMissing, true, W::kRoot),
         "Permission denied: User not found by userId=999."},
        {"already administrator", watcherOf<R>(W::kFrozen, true, W::kRoot),
         "Permission denied: The user already is  admin."},
        {"already not administrator", watcherOf<R>(W::kMember, false, W::kRoot),
         "Permission denied: The user already is not admin."},
        {"grant", watcherOf<R>(W::kMember, true, W::kRoot), "Permission granted."},
        {"revoke", watcherOf<R>(W::kFrozen, false, W::kRoot), "Permission granted."},
    });
}

// An active administrator is granted before the target is looked at, so even a missing user gives
// "Permission granted." Others may change only their own password, and need the right for it: a
// personal grant beats a basic denial, and a personal denial beats the basic grant. A user who is
// forced to change the password may do so despite a personal denial, or he could not comply.
TEST(AccountRulesTest, SetUserPassword)
{
    using R = SetUserPasswordPermissionWatcher;
    expectAnswers({
        {"administrator, anyone", watcherOf<R>(W::kMember, W::kRoot), "Permission granted."},
        {"administrator, missing target", watcherOf<R>(W::kMissing, W::kRoot),
         "Permission granted."},
        {"another user", watcherOf<R>(W::kMod, W::kMember), "Permission denied."},
        {"suspended administrator, another user", watcherOf<R>(W::kMember, W::kFrozen),
         "Permission denied."},
        {"missing user", watcherOf<R>(W::kMissing, W::kMissing), "Permission denied."},
        {"own password", watcherOf<R>(W::kMember, W::kMember), "Permission granted."},
        {"personal right denied", watcherOf<R>(W::kMember, W::kMember), "Permission denied.",
         personal(W::kMember, {{Global::ChangePassword, D}})},
        {"basic right denied", watcherOf<R>(W::kMember, W::kMember), "Permission denied.",
         basic({{Global::ChangePassword, D}})},
        {"basic denied, personal granted", watcherOf<R>(W::kMember, W::kMember),
         "Permission granted.",
         both(basic({{Global::ChangePassword, D}}),
              personal(W::kMember, {{Global::ChangePassword, G}}))},
        {"forced to change it", watcherOf<R>(W::kForced, W::kForced), "Permission granted.",
         personal(W::kForced, {{Global::ChangePassword, D}})},
    });
}

// The state of the target comes before the question of who asks: a missing user or a running
// deletion stops the administrator too, and the latter also the user himself. After that, the user
// himself or an active administrator is enough. Suspension takes the admin power away but not the
// access to one's own profile.
TEST(AccountRulesTest, UpdateUserProfile)
{
    using R = UpdateUserProfilePermissionWatcher;
    expectAnswers({
        {"missing target", watcherOf<R>(W::kMissing, W::kRoot),
         "Permission denied: User not found by userId=999."},
        {"deletion in progress, administrator", watcherOf<R>(W::kLeaving, W::kRoot),
         "Permission denied: User deletion is in progress."},
        {"deletion in progress, oneself", watcherOf<R>(W::kLeaving, W::kLeaving),
         "Permission denied: User deletion is in progress."},
        {"oneself", watcherOf<R>(W::kMember, W::kMember), "Permission granted."},
        {"suspended oneself", watcherOf<R>(W::kIdle, W::kIdle), "Permission granted."},
        {"administrator", watcherOf<R>(W::kMember, W::kRoot), "Permission granted."},
        {"another user", watcherOf<R>(W::kMod, W::kMember), "Permission denied."},
        {"suspended administrator", watcherOf<R>(W::kMember, W::kFrozen), "Permission denied."},
    });
}

// Searching is tied to creating rooms: one of the two creation rights in the basic set is enough,
// and the refusal comes only when both are denied. An active administrator is not bound by that,
// while a suspended one already fails on his status.
TEST(AccountRulesTest, SearchUser)
{
    using R = SearchUserPermissionWatcher;
    // Shared by three rows. The row with personal grants on top still expects the refusal, which
    // shows that this rule reads the basic set alone, unlike the password rule.
    const auto noCreation = basic({{Global::CreatePrivate, D}, {Global::CreatePublic, D}});
    expectAnswers({
        {"missing user", watcherOf<R>(W::kMissing),
         "Permission denied: User not found by userId=999."},
        {"suspended user", watcherOf<R>(W::kIdle), "Permission denied: UserStatus must be active."},
        {"suspended administrator", watcherOf<R>(W::kFrozen),
         "Permission denied: UserStatus must be active."},
        {"member", watcherOf<R>(W::kMember), "Permission granted."},
        {"no room creation", watcherOf<R>(W::kMember),
         "Permission denied: Denied in PermissionConfig.", noCreation},
        {"no room creation, administrator", watcherOf<R>(W::kRoot), "Permission granted.",
         noCreation},
        {"personal rights do not count", watcherOf<R>(W::kMember),
         "Permission denied: Denied in PermissionConfig.",
         both(noCreation,
              personal(W::kMember, {{Global::CreatePrivate, G}, {Global::CreatePublic, G}}))},
        {"public rooms only", watcherOf<R>(W::kMember), "Permission granted.",
         basic({{Global::CreatePrivate, D}})},
        {"private rooms only", watcherOf<R>(W::kMember), "Permission granted.",
         basic({{Global::CreatePublic, D}})},
    });
}

// Three small rules in one table, told apart by the prefix of the row name. Renewing one's own
// token needs two rights: with RenewToken granted and ChangePassword denied, the answer is still a
// refusal. The details rule lets a personal grant override the basic denial, and an active
// administrator passes without the right. In all three, a suspended administrator gets no special
// treatment.
TEST(AccountRulesTest, GlobalRightRules)
{
    using T = CanRenewWebApiAccessTokenPermissionWatcher;
    using S = CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher;
    using A = AdminActionPermissionWatcher;
    expectAnswers({
        {"token: administrator, anyone", watcherOf<T>(W::kMember, W::kRoot), "Permission granted."},
        {"token: own", watcherOf<T>(W::kMember, W::kMember), "Permission granted."},
        {"token: another user", watcherOf<T>(W::kMod, W::kMember), "Permission denied."},
        {"token: suspended administrator", watcherOf<T>(W::kMember, W::kFrozen),
         "Permission denied."},
        {"token: personal right denied", watcherOf<T>(W::kMember, W::kMember), "Permission denied.",
         personal(W::kMember, {{Global::RenewToken, D}})},
        {"token: password change denied", watcherOf<T>(W::kMember, W::kMember),
         "Permission denied.",
         personal(W::kMember, {{Global::ChangePassword, D}, {Global::RenewToken, G}})},

        {"details: member", watcherOf<S>(W::kMember), "Permission granted."},
        {"details: basic denied", watcherOf<S>(W::kMember), "Permission denied.",
         basic({{Global::SeeDetails, D}})},
        {"details: basic denied, administrator", watcherOf<S>(W::kRoot), "Permission granted.",
         basic({{Global::SeeDetails, D}})},
        {"details: basic denied, suspended administrator", watcherOf<S>(W::kFrozen),
         "Permission denied.", basic({{Global::SeeDetails, D}})},
        {"details: basic denied, personal granted", watcherOf<S>(W::kMember), "Permission granted.",
         both(basic({{Global::SeeDetails, D}}), personal(W::kMember, {{Global::SeeDetails, G}}))},
        {"details: missing user", watcherOf<S>(W::kMissing), "Permission denied."},

        {"admin: administrator", watcherOf<A>(W::kRoot), "Permission granted."},
        {"admin: suspended administrator", watcherOf<A>(W::kFrozen),
         "Permission denied: Admin rights required."},
        {"admin: member", watcherOf<A>(W::kMember), "Permission denied: Admin rights required."},
        {"admin: missing user", watcherOf<A>(W::kMissing),
         "Permission denied: Admin rights required."},
    });
}
