#include "impl/UserToImportSerializer.h"

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

using client_server_protocol::UserToImport;

namespace client_server_protocol_impl {

bool UserToImportSerializer::userFromByteArray(const QByteArray &bytes, UserToImport *out)
{
    if (bytes.isEmpty()) {
        *out = UserToImport();
        return true;
    }
    ArgReader reader(bytes);
    const QString userName = reader.readString();
    const QString password = reader.readString();
    const qint8 userStatus = reader.readInt8();
    const bool isAdmin = reader.readBool();
    const QByteArray userProperties = reader.readByteArray();
    const QList<qint64> roomIds = reader.readInt64Vector();
    const QList<qint64> moderatedRoomIds = reader.readInt64Vector();
    if (reader.hasError()) {
        return false;
    }
    const UserStatus status = UserStatus::fromInt(userStatus);
    *out = UserToImport(userName, password, status, isAdmin,
                        UserProperties::fromByteArray(userProperties), roomIds, moderatedRoomIds);
    return true;
}

bool UserToImportSerializer::usersFromByteArray(const QByteArray &bytes, QList<UserToImport> *out)
{
    // Damaged bytes must fail the import as a whole: a shortened list would
    // be carried out as if it were what the administrator sent.
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        return false;
    }
    if (!ByteArrayItemList::fitsHeapBound(args.count(), qint64(sizeof(UserToImport)), bytes.size(),
                                          CLIENT_SERVER_PROTOCOL_LOGGER)) {
        return false;
    }
    QList<UserToImport> users;
    users.reserve(args.count());
    ArgReader reader(args);
    while (reader.hasNext()) {
        const QByteArray item = reader.readByteArray();
        UserToImport user;
        if (reader.hasError() || !userFromByteArray(item, &user)) {
            return false;
        }
        users.append(std::move(user));
    }
    *out = std::move(users);
    return true;
}

QByteArray UserToImportSerializer::userToByteArray(const UserToImport &user)
{
    if (user.isNull()) {
        return QByteArray();
    }
    ArgList args;
    args.addString(user.userName());
    args.addString(user.password());
    args.addInt8(user.userStatus().value());
    args.addBool(user.isAdmin());
    args.addByteArray(user.userProperties().toByteArray());
    args.addInt64Vector(user.roomIds());
    args.addInt64Vector(user.moderatedRoomIds());
    return args.toByteArray();
}

QByteArray UserToImportSerializer::usersToByteArray(const QList<UserToImport> &users)
{
    return ByteArrayItemList::write(users,
                                    [](const UserToImport &user) { return userToByteArray(user); });
}

} // namespace client_server_protocol_impl
