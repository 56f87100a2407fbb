#include "impl/RecentlyUsedHash.h"

#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

using storage_cache_impl::RecentlyUsedHash;

namespace {

// A value with a null state, as the entities have; ids above 1000 do not
// exist.
struct Item
{
    qint64 id = 0;
    bool isNull() const { return id == 0; }
};

struct CountingLoader
{
    int *calls;
    Item operator()(qint64 id) const
    {
        ++*calls;
        return id > 1000 ? Item {} : Item {id};
    }
};

TEST(RecentlyUsedHashTest, TheLeastRecentlyUsedEntryGoesFirst)
{
    int calls = 0;
    RecentlyUsedHash<Item> hash(3, CountingLoader {&calls});
    hash.find(1);
    hash.find(2);
    hash.find(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(hash.find(1).id, 1); // touched: 2 is now the oldest
    EXPECT_EQ(calls, 3);
    hash.find(4);
    EXPECT_EQ(hash.size(), 3);
    EXPECT_FALSE(hash.contains(2));
    EXPECT_TRUE(hash.contains(1));
    EXPECT_TRUE(hash.contains(3));
    EXPECT_TRUE(hash.contains(4));

    hash.store(5, Item {5}); // stores evict too: 3 is the oldest now
    EXPECT_FALSE(hash.contains(3));
    hash.store(1, Item {1}); // replacing touches
    hash.find(6);
    EXPECT_FALSE(hash.contains(4));
    EXPECT_TRUE(hash.contains(1));
    EXPECT_EQ(hash.size(), 3);
}

TEST(RecentlyUsedHashTest, MissesAreAskedEveryTimeAndNotKept)
{
    int calls = 0;
    RecentlyUsedHash<Item> hash(3, CountingLoader {&calls});
    EXPECT_TRUE(hash.find(2000).isNull());
    EXPECT_TRUE(hash.find(2000).isNull());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(hash.size(), 0);

    const QMap<qint64, Item> selected = hash.select({7, 3, 7, 2000});
    EXPECT_EQ(selected.keys(), QList<qint64>({3, 7}));
    EXPECT_EQ(calls, 5); // 7 once from the loader, then a hit
    hash.remove(7);
    hash.remove(8);
    EXPECT_EQ(hash.size(), 1);
    hash.clear();
    EXPECT_EQ(hash.size(), 0);
    hash.find(3);
    EXPECT_EQ(calls, 6);
}

TEST(RecentlyUsedHashTest, AFailedLoadLeavesTheHashAsItWas)
{
    bool fail = true;
    RecentlyUsedHash<Item> hash(2, [&fail](qint64 id) {
        if (fail) {
            fail = false;
            throw std::runtime_error("load failed");
        }
        return Item {id};
    });
    EXPECT_THROW(hash.find(1), std::runtime_error);
    EXPECT_EQ(hash.size(), 0);
    EXPECT_EQ(hash.find(1).id, 1);
    EXPECT_EQ(hash.size(), 1);
}

TEST(RecentlyUsedHashTest, EveryHashOfATypeSharesOneAccessOrder)
{
    // Two hashes of the same type, filled alternately, still evict by their
    // own least recently used entry.
    int calls = 0;
    RecentlyUsedHash<Item> first(2, CountingLoader {&calls});
    RecentlyUsedHash<Item> second(2, CountingLoader {&calls});
    first.find(1);
    second.find(1);
    first.find(2);
    second.find(2);
    first.find(1);
    first.find(3);
    EXPECT_TRUE(first.contains(1));
    EXPECT_FALSE(first.contains(2));
    EXPECT_EQ(second.size(), 2);
}

} // namespace
