/*
 * Passes the parent on to Storage; the cache operations are pure virtual.
 */
#include "StorageCache.h"

StorageCache::StorageCache(QObject *parent)
    : Storage(parent)
{ }

StorageCache::~StorageCache() = default;
