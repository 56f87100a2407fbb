#include "impl/UserSerializer.h"

#include <QDebug>

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

bool UserSerializer::fromByteArray(const QByteArray &bytes, User *out)
{
    return ByteArrayItemList::readItem(
        bytes, out,
        [](ArgReader &reader) {
            const qint64 userId = reader.readInt64();
            const QString userName = reader.readString();
            const QString passwordHash = reader.readString();
            const qint8 status = reader.readInt8();
            const bool isAdmin = reader.readBool();
            const QByteArray properties = reader.readByteArray();
            const qint64 createdUtcMillis = reader.readInt64();
            const qint64 lastModifiedUtcMillis = reader.readInt64();
            return [=] {
                const UserStatus userStatus = UserStatus::fromInt(status);
                const UserProperties userProperties = UserProperties::fromByteArray(properties);
                return User(userId, userName, passwordHash, userStatus, isAdmin, userProperties,
                            createdUtcMillis, lastModifiedUtcMillis);
            };
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, UserList *out)
{
    return ByteArrayItemList::read(
        bytes, out, [](const QByteArray &item, User *user) { return fromByteArray(item, user); },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray UserSerializer::toByteArray(const User &user)
{
    return ByteArrayItemList::writeItem(user, [](const User &user, ArgList *args) {
        args->addInt64(user.userId());
        args->addString(user.userName());
        // The stored hash passes a login as well as the password does, so it
        // never leaves the server; the empty item keeps the form's eight items.
        args->addString(QString());
        args->addInt8(user.status().value());
        args->addBool(user.isAdmin());
        args->addByteArray(user.properties().toByteArray());
        args->addInt64(user.createdUtcMillis());
        args->addInt64(user.lastModifiedUtcMillis());
    });
}

QByteArray UserSerializer::toByteArray(const UserList &users)
{
    return ByteArrayItemList::write(users, [](const User &user) { return toByteArray(user); });
}

} // namespace client_server_protocol_impl
