#include "impl/UserPictureSerializer.h"

#include <QDebug>

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

bool UserPictureSerializer::fromByteArray(const QByteArray &bytes, UserPicture *out)
{
    if (bytes.isEmpty()) {
        *out = UserPicture();
        return true;
    }
    ArgReader reader(bytes);
    const qint64 userId = reader.readInt64();
    const QByteArray imageData = reader.readByteArray();
    // The properties hold nothing yet: the item is read for its place only.
    reader.readByteArray();
    const qint64 createdUtcMillis = reader.readInt64();
    const qint64 lastModifiedUtcMillis = reader.readInt64();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *out = UserPicture(userId, imageData, UserPictureProperties(), createdUtcMillis,
                       lastModifiedUtcMillis);
    return true;
}

QByteArray UserPictureSerializer::toByteArray(const UserPicture &userPicture)
{
    if (userPicture.isNull()) {
        return QByteArray();
    }
    ArgList args;
    args.addInt64(userPicture.userId());
    args.addByteArray(userPicture.imageData());
    args.addByteArray(userPicture.properties().toByteArray());
    args.addInt64(userPicture.createdUtcMillis());
    args.addInt64(userPicture.lastModifiedUtcMillis());
    return args.toByteArray();
}

} // namespace client_server_protocol_impl
