#include "impl/AttachmentSerializer.h"

#include <QDebug>

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

using client_server_protocol_impl::ByteArrayItemList;

namespace client_server_protocol {

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, Attachment *out)
{
    return ByteArrayItemList::readItem(
        bytes, out,
        [](ArgReader &reader) {
            const qint64 attachmentId = reader.readInt64();
            const qint64 textMessageId = reader.readInt64();
            const qint64 roomId = reader.readInt64();
            const qint8 attachmentState = reader.readInt8();
            const QString fileName = reader.readString();
            const qint64 fileSize = reader.readInt64();
            const QByteArray fileChecksum = reader.readByteArray();
            const QByteArray properties = reader.readByteArray();
            const qint64 createdUtcMillis = reader.readInt64();
            const qint64 lastModifiedUtcMillis = reader.readInt64();
            return [=] {
                // One after another, so that the conversions log in a fixed order.
                const AttachmentProperties attachmentProperties
                    = AttachmentProperties::fromByteArray(properties);
                const AttachmentState state = AttachmentState::fromInt(attachmentState);
                return Attachment(attachmentId, textMessageId, roomId, state, fileName, fileSize,
                                  fileChecksum, attachmentProperties, createdUtcMillis,
                                  lastModifiedUtcMillis);
            };
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, AttachmentList *out)
{
    return ByteArrayItemList::read(
        bytes, out,
        [](const QByteArray &item, Attachment *attachment) {
            return fromByteArray(item, attachment);
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray AttachmentSerializer::toByteArray(const Attachment &attachment)
{
    return ByteArrayItemList::writeItem(
        attachment, [](const Attachment &attachment, ArgList *args) {
            args->addInt64(attachment.attachmentId());
            args->addInt64(attachment.textMessageId());
            args->addInt64(attachment.roomId());
            args->addInt8(attachment.attachmentState().value());
            args->addString(attachment.fileName());
            args->addInt64(attachment.fileSize());
            args->addByteArray(attachment.fileChecksum());
            args->addByteArray(attachment.properties().toByteArray());
            args->addInt64(attachment.createdUtcMillis());
            args->addInt64(attachment.lastModifiedUtcMillis());
        });
}

QByteArray AttachmentSerializer::toByteArray(const AttachmentList &attachments)
{
    return ByteArrayItemList::write(
        attachments, [](const Attachment &attachment) { return toByteArray(attachment); });
}

} // namespace client_server_protocol
