/*
 * Drives the watcher base class through a probe rule whose answer the test sets, and through real
 * rules, to fix when a watcher decides, when it emits changed and what happens once it is gone.
 * Each test builds its own RuleWorld, attaches a ChangeCounter to a watcher, changes data through
 * the world and compares signal count and stored permission. The steps of a table run in sequence
 * on one world and one watcher, so each starts from the state the previous one left.
 */
#include "PermissionWatcher.h"
#include "AdminActionPermissionWatcher.h"
#include "CreatePublicRoomPermissionWatcher.h"
#include "Engine.h"
#include "LogCapture.h"
#include "RuleWorld.h"
#include "ServerPropertyEngine.h"

#include <gtest/gtest.h>

namespace {

using W = RuleWorld;
constexpr PermissionState D = PermissionState::Denied;
constexpr PermissionState G = PermissionState::Granted;
constexpr PermissionState I = PermissionState::Inherited;

// A rule that answers what the test says and counts its decisions.
class ProbeWatcher : public PermissionWatcher
{
public:
    ProbeWatcher(std::function<Permission()> answer, qint64 userId, Engine *engine,
                 QObject *parent = nullptr)
        : PermissionWatcher(userId, engine, parent)
        , m_answer(std::move(answer))
    {
        // Has to run here, once m_answer is set: a virtual call made during the base constructor
        // could not reach this class's determinePermission().
        update();
    }

    ProbeWatcher *clone(QObject *parent) const override
    {
        // The copied function still refers to the test's own variable, so original and copy answer
        // alike, while the copy counts its decisions from zero.
        return new ProbeWatcher(m_answer, userId(), engine(), parent);
    }

    Permission determinePermission() const override
    {
        ++m_decisions;
        return m_answer();
    }

    int decisions() const { return m_decisions; }

private:
    std::function<Permission()> m_answer;
    mutable int m_decisions = 0;
};

// A rule that forgot to decide.
class UnfinishedWatcher : public PermissionWatcher
{
public:
    using PermissionWatcher::PermissionWatcher;
    UnfinishedWatcher *clone(QObject *parent) const override
    {
        return new UnfinishedWatcher(userId(), engine(), parent);
    }
};

// Replaces the whole basic set: state goes into the second position, which the create-public rule
// reads, and the other six rights are granted.
void setBasicCreatePublic(W &world, PermissionState state)
{
    world.engine()->serverPropertyEngine()->setBasicGlobalPermissions(
        GlobalPermissions(G, state, G, G, G, G, G));
}

} // namespace

TEST(PermissionWatcherTest, DecidesOnceAtConstructionAndOncePerEvent)
{
    W world;
    // Declared before the watcher because the lambda reads it by reference at every decision, so
    // it has to live at least as long.
    Permission answer = Permission::denied();
    ProbeWatcher watcher([&] { return answer; }, W::kMember, world.engine());
    EXPECT_EQ(watcher.decisions(), 1);
    EXPECT_EQ(watcher.permission(), Permission::denied());
    EXPECT_EQ(watcher.userId(), W::kMember);
    EXPECT_EQ(watcher.engine(), world.engine());

    ChangeCounter changes(&watcher);
    struct Step
    {
        const char *name;
        Permission answer;
        int changes;
    };
    // Each answer is compared with the one before it, starting from the plain denial above. Going
    // from denied("B") to denied("b") signals once although both deny, because equality covers the
    // exact reason.
    const Step steps[] = {
        {"same denial", Permission::denied(), 0},
        {"granted", Permission::granted(), 1},
        {"granted again", Permission::granted(), 0},
        {"a granted answer's reason still counts", Permission(true, "why"), 1},
        {"denied with a reason", Permission::denied("A"), 1},
        {"only the reason changes", Permission::denied("B"), 1},
        {"only the letter case changes", Permission::denied("b"), 1},
        {"nothing changes", Permission::denied("b"), 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        changes.clear();
        const int decisionsBefore = watcher.decisions();
        // Setting the answer does nothing by itself; the watcher picks it up at the next engine
        // event.
        answer = step.answer;
        // Any event at all makes the base decide again.
        world.setRoomType(W::kOpen, RoomType::Public);
        EXPECT_EQ(watcher.decisions(), decisionsBefore + 1);
        EXPECT_EQ(changes.count(), step.changes);
        EXPECT_EQ(watcher.permission(), step.answer);
    }

    QObject parent;
    // The copy belongs to parent, which is declared after world and so deletes it while the engine
    // still exists.
    ProbeWatcher *copy = watcher.clone(&parent);
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_EQ(copy->userId(), W::kMember);
    EXPECT_EQ(copy->permission(), watcher.permission());
}

// What a live watcher does while the data changes under it: one signal per
// event that changes the flag or the reason, none for any other event, and
// the receiver already sees the change.
TEST(PermissionWatcherTest, ChangedFollowsTheAnswer)
{
    W world;
    CreatePublicRoomPermissionWatcher watcher(W::kMember, world.engine());
    ChangeCounter changes(&watcher);
    QStringList statusesSeen;
    // Runs inside the signal and adds one entry per emission. Four steps emit: right taken away,
    // suspended, active again and personal right.
    QObject::connect(&watcher, &PermissionWatcher::changed, &changes,
                     [&] { statusesSeen.append(world.user(W::kMember).status().name()); });
    struct Step
    {
        const char *name;
        std::function<void()> change;
        int changes;
        const char *text;
    };
    // While the member is suspended the create right is still denied, yet the text names the
    // status, so status is checked before the right.
    const Step steps[] = {
        {"unrelated room change", [&] { world.setRoomType(W::kOpen, RoomType::Public); }, 0,
         "Permission granted."},
        {"unrelated membership change", [&] { world.leave(W::kMember, W::kOpen); }, 0,
         "Permission granted."},
        {"right taken away", [&] { setBasicCreatePublic(world, D); }, 1,
         "Permission denied: Denied by permission settings."},
        {"other user suspended", [&] { world.setStatus(W::kMod, UserStatus::Suspended); }, 0,
         "Permission denied: Denied by permission settings."},
        {"suspended: only the reason changes",
         [&] { world.setStatus(W::kMember, UserStatus::Suspended); }, 1,
         "Permission denied: User status must be active."},
        {"user stored unchanged", [&] { world.updateUser(world.user(W::kMember)); }, 0,
         "Permission denied: User status must be active."},
        {"active again", [&] { world.setStatus(W::kMember, UserStatus::Active); }, 1,
         "Permission denied: Denied by permission settings."},
        {"personal right",
         [&] {
             // The personal grant outweighs the basic denial left by an earlier step, which is
             // also why restoring the basic right afterwards changes nothing.
             world.setPersonalGlobalPermissions(W::kMember, GlobalPermissions(I, G, I, I, I, I, I));
         },
         1, "Permission granted."},
        {"basic right back, answer the same", [&] { setBasicCreatePublic(world, G); }, 0,
         "Permission granted."},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        changes.clear();
        step.change();
        EXPECT_EQ(changes.count(), step.changes);
        EXPECT_EQ(watcher.permission().toString(), step.text);
    }
    // Inside the delivery the receiver already sees what the change stored.
    EXPECT_EQ(statusesSeen, QStringList({"Active", "Suspended", "Active", "Active"}));
}

TEST(PermissionWatcherTest, BaseDecisionLogsAndDenies)
{
    W world;
    LogCapture log;
    // An administrator is used, so the denial can only come from the base decision and not from a
    // lack of rights.
    UnfinishedWatcher watcher(W::kRoot, world.engine(), nullptr);
    ChangeCounter changes(&watcher);
    // The base constructor does not decide.
    EXPECT_TRUE(log.messages().isEmpty());
    watcher.update();
    world.setRoomType(W::kOpen, RoomType::Public);
    // One line per decision: the first from update(), the second from the room event.
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList({"Implement me in subclass", "Implement me in subclass"}));
    EXPECT_EQ(watcher.determinePermission(), Permission::denied());
    EXPECT_EQ(watcher.permission(), Permission::denied());
    EXPECT_EQ(changes.count(), 0);
}

TEST(PermissionWatcherTest, GoneWatchersHearNothing)
{
    W world;
    auto parent = std::make_unique<QObject>();
    auto *owned = new AdminActionPermissionWatcher(W::kMember, world.engine(), parent.get());
    auto alone = std::make_unique<AdminActionPermissionWatcher>(W::kMember, world.engine());
    ChangeCounter changes(alone.get());
    EXPECT_EQ(owned->permission().toString(), "Permission denied: Admin rights required.");
    // Deletes the owned watcher while the engine lives on, so the next event has to reach only the
    // one left.
    parent.reset();
    world.setAdmin(W::kMember, true);
    EXPECT_EQ(changes.count(), 1);
    alone.reset();
    // Delivered to nobody: under the address sanitizer a dangling listener
    // would show here.
    world.setAdmin(W::kMember, false);
}
