/*
 * Turns the two hash shapes into bytes and back, as a plain run of key and value items without a
 * count. The nested overloads build on the flat ones, storing each inner hash as one byte array,
 * and readers collect into a local hash that reaches the caller only at the end.
 */
#include "impl/StorageCacheUtil.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace storage_cache_impl {

QByteArray StorageCacheUtil::toByteArray(const FlatHash &hash)
{
    ArgList args;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        args.addInt64(it.key());
        args.addByteArray(it.value());
    }
    return args.toByteArray();
}

QByteArray StorageCacheUtil::toByteArray(const NestedHash &hash)
{
    ArgList args;
    // QHash order is unspecified, so equal hashes may give different bytes; don't compare the
    // bytes to compare hashes.
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        args.addInt64(it.key());
        // For example, {7: {1: x}} becomes the key 7 followed by one byte array, which itself
        // holds the key 1 and x.
        args.addByteArray(toByteArray(it.value()));
    }
    return args.toByteArray();
}

bool StorageCacheUtil::fromByteArray(const QByteArray &bytes, FlatHash *hash)
{
    ArgReader reader(bytes);
    FlatHash result;
    while (reader.hasNext()) {
        const qint64 key = reader.readInt64();
        const QByteArray value = reader.readByteArray();
        // Checked before the insert, so a pair cut off halfway is not stored. A repeated key keeps
        // its last value.
        if (reader.hasError()) {
            break;
        }
        result.insert(key, value);
    }
    // Bytes that are no item list at all stop the loop before it starts;
    // they must not pass for an empty hash.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *hash = result;
    return true;
}

bool StorageCacheUtil::fromByteArray(const QByteArray &bytes, NestedHash *hash)
{
    ArgReader reader(bytes);
    NestedHash result;
    while (reader.hasNext()) {
        const qint64 key = reader.readInt64();
        const QByteArray value = reader.readByteArray();
        if (reader.hasError()) {
            break;
        }
        FlatHash inner;
        // The flat overload has already logged the error, and the caller's hash is still
        // untouched.
        if (!fromByteArray(value, &inner)) {
            return false;
        }
        result.insert(key, inner);
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *hash = result;
    return true;
}

} // namespace storage_cache_impl
