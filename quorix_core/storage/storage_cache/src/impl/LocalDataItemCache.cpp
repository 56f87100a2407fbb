/*
 * Forwards each data-access call straight to the wrapped DAO and holds no rows, so there is
 * nothing here that could go stale after a write or a rollback.
 */
#include "impl/LocalDataItemCache.h"

#include "LocalDataItem.h"
#include "prime/StringUtil.h"

namespace storage_cache_impl {

// The DAO is borrowed, not owned: it must outlive this object, which StorageCacheImpl ensures by
// resetting its caches before the wrapped storage.
LocalDataItemCache::LocalDataItemCache(LocalDataItemDao *wrapped)
    : m_wrapped(wrapped)
{ }

qint64 LocalDataItemCache::nextLocalDataItemId()
{
    return m_wrapped->nextLocalDataItemId();
}

void LocalDataItemCache::insertLocalDataItem(const LocalDataItem &localDataItem)
{
    m_wrapped->insertLocalDataItem(localDataItem);
}

void LocalDataItemCache::updateLocalDataItem(const LocalDataItem &localDataItem)
{
    m_wrapped->updateLocalDataItem(localDataItem);
}

LocalDataItem LocalDataItemCache::findLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    return m_wrapped->findLocalDataItemByLocalDataItemId(localDataItemId);
}

// The limit is passed on unchanged, including the -1 that the snapshot loader uses.
LocalDataItemList
LocalDataItemCache::selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit)
{
    return m_wrapped->selectLocalDataItemsByDataType(dataType, limit);
}

void LocalDataItemCache::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    m_wrapped->deleteLocalDataItemByLocalDataItemId(localDataItemId);
}

void LocalDataItemCache::deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType)
{
    m_wrapped->deleteLocalDataItemsByDataType(dataType);
}

// Empty because no state is held; it lets the owner clear this object along with the real caches.
void LocalDataItemCache::clear() { }

// The text is constant, since there is no size to report.
QString LocalDataItemCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::LocalDataItemCache::toString"))
        + QStringLiteral("[Empty]");
}

} // namespace storage_cache_impl
