#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

#include "impl/ConnectionByteBudget.h"

using tcp_connection_impl::ConnectionByteBudget;

namespace {

// Shares named by letter, each noting when it is told to let go.
class Holders
{
public:
    explicit Holders(qint64 limit)
        : m_budget(limit)
    { }

    void add(char name)
    {
        m_shares[name] = std::make_unique<ConnectionByteBudget::Share>(
            &m_budget, [this, name] { m_told.append(QString(QLatin1Char(name))); });
    }
    void set(char name, qint64 bytes) { m_shares.at(name)->set(bytes); }
    void remove(char name) { m_shares.erase(name); }

    ConnectionByteBudget &budget() { return m_budget; }
    // In the order they were told.
    QString told() const { return m_told.join(QString()); }

private:
    ConnectionByteBudget m_budget;
    std::map<char, std::unique_ptr<ConnectionByteBudget::Share>> m_shares;
    QStringList m_told;
};

} // namespace

// Past the limit the largest holder is told, and the next largest only when
// what the untold ones hold is still too much; each is told once, and small
// holders never are.
TEST(ConnectionByteBudgetTest, LargestHoldersAreToldUntilTheRestFits)
{
    struct Step
    {
        char name;
        qint64 bytes;
    };
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        QString told;
        qint64 total;
    };
    const Case cases[] = {
        {"at the limit nobody is told", {{'a', 40}, {'b', 40}, {'c', 20}}, "", 100},
        {"one byte over: the largest", {{'a', 40}, {'b', 50}, {'c', 11}}, "b", 101},
        {"the largest, not the one that passed the limit",
         {{'a', 80}, {'b', 15}, {'c', 10}},
         "a",
         105},
        {"a told holder growing is not told again",
         {{'a', 10}, {'b', 95}, {'b', 96}, {'b', 97}},
         "b",
         107},
        {"shrinking below the limit tells nobody", {{'a', 90}, {'a', 20}, {'b', 80}}, "", 100},
        {"a holder that grows while another is over is told after it",
         {{'a', 60}, {'b', 50}, {'c', 5}, {'c', 100}},
         "ac",
         210},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Holders holders(100);
        for (char name : {'a', 'b', 'c', 'd'}) {
            holders.add(name);
        }
        for (const Step &step : c.steps) {
            holders.set(step.name, step.bytes);
        }
        EXPECT_EQ(holders.told(), c.told);
        EXPECT_EQ(holders.budget().totalBytes(), c.total);
    }
}

// A share that goes takes its bytes with it, and off, the bookkeeping
// counts nothing.
TEST(ConnectionByteBudgetTest, SharesLeaveWithTheirBytesAndCountNothingWhenOff)
{
    Holders holders(100);
    holders.add('a');
    holders.add('b');
    holders.set('a', 70);
    holders.set('b', 20);
    holders.remove('a');
    EXPECT_EQ(holders.budget().totalBytes(), 20);
    holders.add('a');
    holders.set('a', 75);
    EXPECT_EQ(holders.told(), "");

    ConnectionByteBudget::setBookkeepingEnabled(false);
    Holders off(100);
    off.add('a');
    off.set('a', 500);
    ConnectionByteBudget::setBookkeepingEnabled(true);
    EXPECT_EQ(off.budget().totalBytes(), 0);
    EXPECT_EQ(off.told(), "");

    // The process-wide budgets keep under a quarter of the memory.
    EXPECT_LE(ConnectionByteBudget::unfinishedFrames().limit(), qint64(256) * 1024 * 1024);
    EXPECT_LE(ConnectionByteBudget::pendingOutput().limit(), qint64(512) * 1024 * 1024);
    EXPECT_EQ(ConnectionByteBudget::limitWithinMemory(1000), 1000);
}

// Counted in whole steps: what stays below a step costs nothing, and what
// passes one is counted rounded down.
TEST(ConnectionByteBudgetTest, SharesCountInWholeSteps)
{
    ConnectionByteBudget budget(1000, 64);
    bool isTold = false;
    ConnectionByteBudget::Share share(&budget, [&isTold] { isTold = true; });
    const struct
    {
        qint64 set;
        qint64 counted;
    } steps[] = {{63, 0}, {64, 64}, {127, 64}, {1000, 960}, {1023, 960}, {1024, 1024}, {5, 0}};
    for (const auto &step : steps) {
        share.set(step.set);
        EXPECT_EQ(share.bytes(), step.counted) << step.set;
        EXPECT_EQ(budget.totalBytes(), step.counted) << step.set;
    }
    EXPECT_TRUE(isTold);
}
