#include "impl/UserPictureSerializer.h"

#include <QDebug>

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

bool UserPictureSerializer::fromByteArray(const QByteArray &bytes, UserPicture *out)
{
    return ByteArrayItemList::readItem(
        bytes, out,
        [](ArgReader &reader) {
            const qint64 userId = reader.readInt64();
            const QByteArray imageData = reader.readByteArray();
            // The properties hold nothing yet: the item is read for its place only.
            reader.readByteArray();
            const qint64 createdUtcMillis = reader.readInt64();
            const qint64 lastModifiedUtcMillis = reader.readInt64();
            return [=] {
                return UserPicture(userId, imageData, UserPictureProperties(), createdUtcMillis,
                                   lastModifiedUtcMillis);
            };
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray UserPictureSerializer::toByteArray(const UserPicture &userPicture)
{
    return ByteArrayItemList::writeItem(
        userPicture, [](const UserPicture &userPicture, ArgList *args) {
            args->addInt64(userPicture.userId());
            args->addByteArray(userPicture.imageData());
            args->addByteArray(userPicture.properties().toByteArray());
            args->addInt64(userPicture.createdUtcMillis());
            args->addInt64(userPicture.lastModifiedUtcMillis());
        });
}

} // namespace client_server_protocol_impl
