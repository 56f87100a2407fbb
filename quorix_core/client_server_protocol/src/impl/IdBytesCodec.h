#pragma once

#include <QByteArray>
#include <QVector>
#include <QtEndian>

#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// Ids packed into one ByteArray item, 8 little-endian bytes each, without a
// count. A reader takes the whole 8-byte groups; a shorter tail is no id.
// The list is sized from the data's length once, so that a peer's bytes
// cost at most their own size again.
struct IdBytesCodec
{
    using Value = QVector<qint64>;
    using Raw = QByteArray;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return ByteArrayCodec::get(args, index, raw);
    }
    static bool take(ArgCursor &cursor, Raw *raw) { return ByteArrayCodec::take(cursor, raw); }
    static bool convert(const Raw &raw, Value *value)
    {
        const qsizetype count = raw.size() / qsizetype(sizeof(qint64));
        if (count == 0) {
            value->clear();
            return true;
        }
        Value ids(count);
        qFromLittleEndian<qint64>(raw.constData(), count, ids.data());
        *value = std::move(ids);
        return true;
    }
    static void write(ArgList &args, const Value &value)
    {
        QByteArray bytes(value.size() * qsizetype(sizeof(qint64)), Qt::Uninitialized);
        if (!value.isEmpty()) {
            qToLittleEndian<qint64>(value.constData(), value.size(), bytes.data());
        }
        args.addByteArray(bytes);
    }
};

} // namespace client_server_protocol_impl
