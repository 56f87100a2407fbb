#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

namespace storage_cache_impl {

// Byte forms of the two id-keyed hash shapes the snapshot carries: a flat
// hash as Int64 key, ByteArray value pairs, and a nested hash whose values
// are flat hashes in that form.
class StorageCacheUtil
{
public:
    using FlatHash = QHash<qint64, QByteArray>;
    using NestedHash = QHash<qint64, QHash<qint64, QByteArray>>;

    static QByteArray toByteArray(const FlatHash &hash);
    static QByteArray toByteArray(const NestedHash &hash);
    // The target is replaced only when all of the bytes could be read.
    static bool fromByteArray(const QByteArray &bytes, FlatHash *hash);
    static bool fromByteArray(const QByteArray &bytes, NestedHash *hash);
};

} // namespace storage_cache_impl
