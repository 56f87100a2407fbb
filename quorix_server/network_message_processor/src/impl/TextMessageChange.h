#pragma once

#include <QString>

#include <functional>

class Engine;
class TextMessage;

namespace network_message_processor_impl {

// Finds the message, lets change alter a copy, marks the copy modified by
// the user and stores it through the engine, which announces it. False,
// with nothing changed, when there is no such message.
bool changeTextMessage(Engine *engine, qint64 userId, qint64 textMessageId,
                       const std::function<void(TextMessage &)> &change);

// The not-found text without its closing full stop, as clients of the
// property requests have always received it.
QString textMessageNotFoundWithoutFullStopText(qint64 textMessageId);

} // namespace network_message_processor_impl
