#pragma once

#include <QByteArray>
#include <limits>

#include "TextMessage.h"
#include "TextMessageList.h"

namespace client_server_protocol {

// Text messages inside payloads: one message as an ArgList of its ten
// fields, a list as one ByteArray item per message. A null message is an
// empty array both ways.
class TextMessageSerializer
{
public:
    TextMessageSerializer() = delete;

    // The readers change out only when they return true.
    static bool fromByteArray(const QByteArray &bytes, TextMessage *out);
    static bool fromByteArray(const QByteArray &bytes, TextMessageList *out);

    static QByteArray toByteArray(const TextMessage &textMessage);
    static QByteArray toByteArray(const TextMessageList &textMessages);
    // Writes the longest prefix of the list whose bytes stay within
    // maxByteArraySize; serializedCount, when given, receives its length.
    static QByteArray toByteArray(const TextMessageList &textMessages, int maxByteArraySize,
                                  int *serializedCount = nullptr);
};

} // namespace client_server_protocol
