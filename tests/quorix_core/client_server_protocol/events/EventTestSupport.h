#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "NetworkMessage.h"
#include "serialization/ArgList.h"

namespace event_tests {

using client_server_protocol::NetworkMessage;
using MessagePtr = std::unique_ptr<NetworkMessage>;

// Hex written by hand, items apart by blanks for reading; the blanks are
// skipped.
inline QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(QByteArray(digits));
}

// A ByteArray item around nested bytes: tag 24, the int32 length, the bytes.
inline QByteArray byteArrayItem(const QByteArray &bytes)
{
    QByteArray item(1, char(24));
    const qint32 size = qint32(bytes.size());
    for (int i = 0; i < 4; ++i) {
        item.append(char((size >> (8 * i)) & 0xff));
    }
    return item + bytes;
}

inline MessagePtr decode(const QByteArray &frame)
{
    return MessagePtr(NetworkMessage::createFromByteArray(frame));
}

// Reads a payload with X::fromArgs, for classes the decoder never reaches.
template<typename X>
X readPayload(const QByteArray &frame)
{
    ArgList args;
    if (!ArgList::fromByteArray(frame.mid(2), &args)) {
        return X::fromArgs(ArgList());
    }
    return X::fromArgs(args);
}

} // namespace event_tests
