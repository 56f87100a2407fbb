#pragma once

#include <QByteArray>

#include "UserPicture.h"

namespace client_server_protocol_impl {

// One user picture inside a payload: an ArgList of its five fields; a null
// picture is an empty array both ways. Pictures have no list form.
class UserPictureSerializer
{
public:
    UserPictureSerializer() = delete;

    // Changes out only when it returns true.
    static bool fromByteArray(const QByteArray &bytes, UserPicture *out);
    static QByteArray toByteArray(const UserPicture &userPicture);
};

} // namespace client_server_protocol_impl
