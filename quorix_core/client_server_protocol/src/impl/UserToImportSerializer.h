#pragma once

#include <QByteArray>
#include <QList>

#include "UserToImport.h"

namespace client_server_protocol_impl {

// The records of a user import: one record as an ArgList of seven items, a
// list as one ByteArray item per record; a null record is an empty array.
// The readers log nothing of what they read (the records hold passwords)
// and change out only when they return true.
class UserToImportSerializer
{
public:
    UserToImportSerializer() = delete;

    static bool userFromByteArray(const QByteArray &bytes,
                                  client_server_protocol::UserToImport *out);
    // Fails on bytes that are no ArgList and on an item that is no ByteArray.
    static bool usersFromByteArray(const QByteArray &bytes,
                                   QList<client_server_protocol::UserToImport> *out);

    static QByteArray userToByteArray(const client_server_protocol::UserToImport &user);
    static QByteArray usersToByteArray(const QList<client_server_protocol::UserToImport> &users);
};

} // namespace client_server_protocol_impl
