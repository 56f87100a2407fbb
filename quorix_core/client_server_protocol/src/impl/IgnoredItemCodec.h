#pragma once

#include <QByteArray>

#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// A place on the wire that writers fill with an empty ByteArray and readers
// step over without looking at it.
struct IgnoredItem
{
};

struct IgnoredItemCodec
{
    using Value = IgnoredItem;
    using Raw = IgnoredItem;
    static constexpr int kItems = 1;
    static bool get(const ArgList &, qint64, Raw *) { return true; }
    static bool take(ArgCursor &, Raw *) { return true; }
    static bool convert(const Raw &, Value *) { return true; }
    static void write(ArgList &args, const Value &) { args.addByteArray(QByteArray()); }
};

} // namespace client_server_protocol_impl
