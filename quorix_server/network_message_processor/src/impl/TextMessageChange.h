#pragma once

#include <QString>

#include <functional>

class Engine;
class TextMessage;
class TextMessageProperties;

namespace network_message_processor_impl {

// Finds the message, lets change alter a copy, marks the copy modified by
// the user and stores it through the engine, which announces it. False,
// with nothing changed, when there is no such message.
bool changeTextMessage(Engine *engine, qint64 userId, qint64 textMessageId,
                       const std::function<void(TextMessage &)> &change);

// Copies into properties what the author of a message writes (priority,
// issue fields, meeting time, the message replied to) from what a client
// sent; reactions, read marks and the edit time stay as they are, since
// only the server sets them.
void copyAuthoredProperties(const TextMessageProperties &sent, TextMessageProperties *properties);

// The not-found text without its closing full stop, as clients of the
// property requests have always received it.
QString textMessageNotFoundWithoutFullStopText(qint64 textMessageId);

} // namespace network_message_processor_impl
