#include "impl/UserToImportSerializer.h"

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

using client_server_protocol::UserToImport;

namespace client_server_protocol_impl {

bool UserToImportSerializer::userFromByteArray(const QByteArray &bytes, UserToImport *out)
{
    return ByteArrayItemList::readItemQuietly(bytes, out, [](ArgReader &reader) {
        const QString userName = reader.readString();
        const QString password = reader.readString();
        const qint8 userStatus = reader.readInt8();
        const bool isAdmin = reader.readBool();
        const QByteArray userProperties = reader.readByteArray();
        const QList<qint64> roomIds = reader.readInt64Vector();
        const QList<qint64> moderatedRoomIds = reader.readInt64Vector();
        return [=] {
            const UserStatus status = UserStatus::fromInt(userStatus);
            return UserToImport(userName, password, status, isAdmin,
                                UserProperties::fromByteArray(userProperties), roomIds,
                                moderatedRoomIds);
        };
    });
}

bool UserToImportSerializer::usersFromByteArray(const QByteArray &bytes, QList<UserToImport> *out)
{
    // Damaged bytes must fail the import as a whole: a shortened list would
    // be carried out as if it were what the administrator sent.
    return ByteArrayItemList::readQuietly(
        bytes, out,
        [](const QByteArray &item, UserToImport *user) { return userFromByteArray(item, user); },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray UserToImportSerializer::userToByteArray(const UserToImport &user)
{
    return ByteArrayItemList::writeItem(user, [](const UserToImport &user, ArgList *args) {
        args->addString(user.userName());
        args->addString(user.password());
        args->addInt8(user.userStatus().value());
        args->addBool(user.isAdmin());
        args->addByteArray(user.userProperties().toByteArray());
        args->addInt64Vector(user.roomIds());
        args->addInt64Vector(user.moderatedRoomIds());
    });
}

QByteArray UserToImportSerializer::usersToByteArray(const QList<UserToImport> &users)
{
    return ByteArrayItemList::write(users,
                                    [](const UserToImport &user) { return userToByteArray(user); });
}

} // namespace client_server_protocol_impl
