#include "RoomViewsWorld.h"

#include <functional>
#include <utility>

using namespace room_views;

namespace {

// Notes every event it hears in a shared journal and runs a one-shot
// action inside the delivery; an action that destroys the watcher says so.
class JournalWatcher : public PermissionWatcher
{
public:
    JournalWatcher(const char *name, QStringList *journal, Engine *engine)
        : PermissionWatcher(kAnn, engine, nullptr)
        , m_name(QString::fromLatin1(name))
        , m_journal(journal)
    {
        update();
    }

    PermissionWatcher *clone(QObject *) const override { return nullptr; }
    Permission determinePermission() const override { return Permission::granted(); }
    void onEngineEvent(const EngineEvent &event) override
    {
        m_journal->append(m_name);
        if (const std::function<bool()> action = std::exchange(m_action, nullptr)) {
            if (action())
                return;
        }
        PermissionWatcher::onEngineEvent(event);
    }

    std::function<bool()> m_action;

private:
    QString m_name;
    QStringList *m_journal;
};

} // namespace

TEST(PermissionWatcherRelayTest, DeliversInOrderOfMakingAndCopesWithChangesMeanwhile)
{
    World world;
    QStringList journal;
    auto first = std::make_unique<JournalWatcher>("first", &journal, world.engine());
    auto second = std::make_unique<JournalWatcher>("second", &journal, world.engine());
    auto third = std::make_unique<JournalWatcher>("third", &journal, world.engine());
    std::unique_ptr<JournalWatcher> late;

    world.renameUser(kBen, QStringLiteral("a"));
    EXPECT_EQ(journal, QStringList({"first", "second", "third"}));

    // The first one destroys the next and makes a new one: the destroyed
    // one is skipped, the new one waits for the next event.
    journal.clear();
    first->m_action = [&] {
        second.reset();
        late = std::make_unique<JournalWatcher>("late", &journal, world.engine());
        return false;
    };
    world.renameUser(kBen, QStringLiteral("b"));
    EXPECT_EQ(journal, QStringList({"first", "third"}));
    journal.clear();
    world.renameUser(kBen, QStringLiteral("c"));
    EXPECT_EQ(journal, QStringList({"first", "third", "late"}));

    // An event announced inside a delivery reaches everyone before the outer
    // delivery goes on; a watcher destroying itself is not called again.
    journal.clear();
    third->m_action = [&] {
        world.renameUser(kCid, QStringLiteral("x"));
        return false;
    };
    late->m_action = [&] {
        late.reset();
        return true;
    };
    world.renameUser(kBen, QStringLiteral("d"));
    EXPECT_EQ(journal, QStringList({"first", "third", "first", "third", "late"}));
    EXPECT_EQ(late, nullptr);
    journal.clear();
    world.renameUser(kBen, QStringLiteral("e"));
    EXPECT_EQ(journal, QStringList({"first", "third"}));
}

TEST(PermissionWatcherRelayTest, WatcherMayOutliveItsEngine)
{
    QStringList journal;
    std::unique_ptr<JournalWatcher> survivor;
    {
        World world;
        survivor = std::make_unique<JournalWatcher>("survivor", &journal, world.engine());
        world.renameUser(kBen, QStringLiteral("a"));
    }
    EXPECT_EQ(journal, QStringList({"survivor"}));
    // A new engine, maybe at the same address, has a relay of its own.
    World world;
    JournalWatcher fresh("fresh", &journal, world.engine());
    world.renameUser(kBen, QStringLiteral("b"));
    EXPECT_EQ(journal, QStringList({"survivor", "fresh"}));
    survivor.reset();
}
