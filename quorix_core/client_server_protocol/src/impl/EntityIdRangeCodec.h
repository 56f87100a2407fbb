#pragma once

#include "EntityIdRange.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// An id range as its first and last id, two Int64 items. The null flag does
// not travel: any two ids read back as a range that is not null, in the
// order they came.
struct EntityIdRangeCodec
{
    using Value = EntityIdRange;
    struct Raw
    {
        qint64 first = 0;
        qint64 last = 0;
    };
    static constexpr int kItems = 2;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return args.getInt64(index, &raw->first) && args.getInt64(index + 1, &raw->last);
    }
    static bool take(ArgCursor &cursor, Raw *raw)
    {
        return Int64Codec::take(cursor, &raw->first) && Int64Codec::take(cursor, &raw->last);
    }
    static bool convert(const Raw &raw, Value *value)
    {
        *value = EntityIdRange(raw.first, raw.last);
        return true;
    }
    static void write(ArgList &args, const Value &value)
    {
        args.addInt64(value.firstEntityId());
        args.addInt64(value.lastEntityId());
    }
};

// Samples carry a range that is not null, as every read one is.
template<>
struct SampleValue<EntityIdRange>
{
    static EntityIdRange make(int seed, bool) { return EntityIdRange(seed, seed + 100); }
};

} // namespace client_server_protocol_impl
