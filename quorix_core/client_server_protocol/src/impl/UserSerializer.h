#pragma once

#include <QByteArray>

#include "User.h"
#include "UserList.h"

namespace client_server_protocol_impl {

// Users inside payloads: one user as an ArgList of its eight fields, a list
// as one ByteArray item per user. A null user is an empty array both ways.
class UserSerializer
{
public:
    UserSerializer() = delete;

    // The readers change out only when they return true. A hash a peer
    // sends is kept as sent.
    static bool fromByteArray(const QByteArray &bytes, User *out);
    static bool fromByteArray(const QByteArray &bytes, UserList *out);

    // The password hash is written as an empty text, whatever the user holds.
    static QByteArray toByteArray(const User &user);
    static QByteArray toByteArray(const UserList &users);
};

} // namespace client_server_protocol_impl
