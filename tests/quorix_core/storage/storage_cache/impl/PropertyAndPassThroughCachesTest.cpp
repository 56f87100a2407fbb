/*
 * Compares a cache that remembers server properties by type with two classes that hold nothing and
 * pass each call on. An SQL trace tells memory answers from table reads, and toString() exposes
 * how many entries are held. For the property cache the important order is read, write, read: a
 * write must not leave an outdated answer behind, not even a remembered absence.
 */
#include "DaoCacheFixture.h"
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "StorageException.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "impl/LocalDataItemCache.h"
#include "impl/ServerPropertyCache.h"
#include "impl/UserPictureCache.h"

using storage_cache_impl::LocalDataItemCache;
using storage_cache_impl::ServerPropertyCache;
using storage_cache_impl::UserPictureCache;

namespace {

using PropertyAndPassThroughCachesTest = DaoCacheFixture;

TEST_F(PropertyAndPassThroughCachesTest, PropertiesAreKeptPerTypeAbsentOnesToo)
{
    ServerPropertyDao *dao = storage().serverPropertyDao();
    ServerPropertyCache cache(dao);
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=0]");

    auto sql = trace();
    EXPECT_TRUE(cache.findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions)
                    .isNull());
    // The first question about a type costs one statement, even though the answer is null.
    EXPECT_EQ(sql->statements().size(), 1);
    // The absent type is answered from memory until the next write.
    EXPECT_TRUE(cache.findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions)
                    .isNull());
    EXPECT_EQ(sql->statements().size(), 1);
    // The absent type takes up an entry of its own; that is what saved the second statement.
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=1]");

    const ServerProperty stored
        = ServerProperty::fromTypeAndData(ServerPropertyType::SmtpServerOptions, "smtp");
    cache.insertServerProperty(stored);
    // The insert has to drop the remembered absence, or the next read would still answer null for
    // a type that now has a row.
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=0]");
    EXPECT_EQ(cache.findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions),
              stored);
    const ServerProperty changed
        = ServerProperty::fromTypeAndData(ServerPropertyType::SmtpServerOptions, "changed");
    // The lookup before this left "smtp" in memory, so the update has to replace or drop it for
    // the next read to return "changed".
    cache.updateServerProperty(changed);
    EXPECT_EQ(cache.findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions),
              changed);
    // Emptied so that only the next comparison is counted. It reads once through the cache and
    // once from the DAO, so a count of 1 means the cache did not touch the table.
    sql->clear();
    EXPECT_EQ(cache.findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions),
              dao->findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions));
    EXPECT_EQ(sql->statements().size(), 1); // the DAO's own read only

    // A refused write keeps what was held.
    EXPECT_THROW(cache.insertServerProperty(stored), StorageException);
    // The type already has a row, so the insert throws and the entry read before it, "changed", is
    // still held.
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=1]");
    cache.clear();
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=0]");
}

TEST_F(PropertyAndPassThroughCachesTest, PicturesAndLocalDataItemsGoStraightToTheTable)
{
    addUser(1);
    UserPictureCache pictures(storage().userPictureDao());
    EXPECT_EQ(pictures.toString(), "UserPictureCache[0]");
    const UserPicture picture(1, "png", UserPictureProperties(), 10, 20);
    pictures.insertUserPicture(picture);
    // Started after the insert, so the trace counts reads only.
    auto sql = trace();
    EXPECT_EQ(pictures.findUserPictureByUserId(1), picture);
    EXPECT_EQ(pictures.findUserPictureByUserId(1), picture);
    // Two equal lookups cost two statements: nothing was kept from the first one.
    EXPECT_EQ(sql->statements().size(), 2);
    EXPECT_EQ(pictures.userPictureLastModifiedUtcMillisByUserId(1), 20);
    EXPECT_EQ(pictures.usersPicturesChecksumByUsersIds({1}),
              storage().userPictureDao()->usersPicturesChecksumByUsersIds({1}));
    pictures.updateUserPicture(UserPicture(1, "jpg", UserPictureProperties(), 10, 30));
    // The time goes from 20 to 30 at once, as each call reads the row anew.
    EXPECT_EQ(pictures.userPictureLastModifiedUtcMillisByUserId(1), 30);
    EXPECT_EQ(pictures.userPictureCount(), 1);
    pictures.deleteUserPictureByUserId(1);
    EXPECT_EQ(pictures.userPictureCount(), 0);
    EXPECT_EQ(pictures.toString(), "UserPictureCache[0]");

    LocalDataItemCache items(storage().localDataItemDao());
    EXPECT_EQ(items.toString(), "LocalDataItemCache[Empty]");
    const qint64 id = items.nextLocalDataItemId();
    const LocalDataItem item(id, LocalDataItemDataType::TextMessagesReadTimestamps, "data");
    items.insertLocalDataItem(item);
    // The trace has been running since the picture checks, so it is emptied before the single
    // lookup is counted.
    sql->clear();
    EXPECT_EQ(items.findLocalDataItemByLocalDataItemId(id), item);
    EXPECT_EQ(sql->statements().size(), 1);
    const LocalDataItem changed(id, LocalDataItemDataType::TextMessagesReadTimestamps, "new");
    items.updateLocalDataItem(changed);
    EXPECT_EQ(
        items.selectLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, -1),
        LocalDataItemList({changed}));
    items.deleteLocalDataItemByLocalDataItemId(id);
    // Put back under the same id after the delete, so that the delete by data type below has a row
    // to remove.
    items.insertLocalDataItem(item);
    items.deleteLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps);
    EXPECT_TRUE(items.findLocalDataItemByLocalDataItemId(id).isNull());
    // The text is the same after all these writes as at the start, since there is no content to
    // report.
    EXPECT_EQ(items.toString(), "LocalDataItemCache[Empty]");
}

} // namespace
