#include "impl/TextMessageSerializer.h"

#include <QDebug>

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

using client_server_protocol_impl::ByteArrayItemList;

namespace client_server_protocol {

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessage *out)
{
    return ByteArrayItemList::readItem(
        bytes, out,
        [](ArgReader &reader) {
            const qint64 textMessageId = reader.readInt64();
            const qint64 userId = reader.readInt64();
            const qint64 roomId = reader.readInt64();
            const qint64 parentTextMessageId = reader.readInt64();
            const qint16 textMessageType = reader.readInt16();
            const qint8 textMarkupType = reader.readInt8();
            const QString text = reader.readString();
            const QByteArray properties = reader.readByteArray();
            const qint64 createdUtcMillis = reader.readInt64();
            const qint64 lastModifiedUtcMillis = reader.readInt64();
            return [=] {
                // One after another, so that the enumerations log in a fixed order.
                const TextMessageProperties textMessageProperties
                    = TextMessageProperties::fromByteArray(properties);
                const TextMarkupType markup = TextMarkupType::fromInt(textMarkupType);
                const TextMessageType type = TextMessageType::fromInt(textMessageType);
                return TextMessage(textMessageId, userId, roomId, parentTextMessageId, type, markup,
                                   text, textMessageProperties, createdUtcMillis,
                                   lastModifiedUtcMillis);
            };
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessageList *out)
{
    return ByteArrayItemList::read(
        bytes, out,
        [](const QByteArray &item, TextMessage *textMessage) {
            return fromByteArray(item, textMessage);
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray TextMessageSerializer::toByteArray(const TextMessage &textMessage)
{
    return ByteArrayItemList::writeItem(
        textMessage, [](const TextMessage &textMessage, ArgList *args) {
            const QByteArray properties = textMessage.properties().toByteArray();
            // Tags and lengths of the ten items, the text taken at one byte
            // a character: a longer text grows the bytes once.
            args->reserve(6 * 9 + 3 + 2 + 5 + textMessage.text().size() + 5 + properties.size(),
                          10);
            args->addInt64(textMessage.textMessageId());
            args->addInt64(textMessage.userId());
            args->addInt64(textMessage.roomId());
            args->addInt64(textMessage.parentTextMessageId());
            args->addInt16(textMessage.textMessageType().value());
            args->addInt8(textMessage.textMarkupType().value());
            args->addString(textMessage.text());
            args->addByteArray(properties);
            args->addInt64(textMessage.createdUtcMillis());
            args->addInt64(textMessage.lastModifiedUtcMillis());
        });
}

QByteArray TextMessageSerializer::toByteArray(const TextMessageList &textMessages)
{
    return ByteArrayItemList::write(
        textMessages, [](const TextMessage &textMessage) { return toByteArray(textMessage); });
}

QByteArray TextMessageSerializer::toByteArray(const TextMessageList &textMessages,
                                              int maxByteArraySize, int *serializedCount)
{
    if (serializedCount) {
        *serializedCount = int(textMessages.size());
    }
    // A ByteArray item is its tag, its int32 length and its bytes.
    constexpr qint64 kItemHeadSize = 5;
    ArgList args;
    qint64 size = 0;
    for (const TextMessage &textMessage : textMessages) {
        const QByteArray bytes = toByteArray(textMessage);
        args.addByteArray(bytes);
        size += kItemHeadSize + bytes.size();
        // The budget is tested after each append, so at most one message's
        // work is thrown away.
        if (size > maxByteArraySize) {
            args.removeLast();
            if (serializedCount) {
                *serializedCount = int(args.count());
            }
            break;
        }
    }
    return args.toByteArray();
}

} // namespace client_server_protocol
