#pragma once

#include <QByteArray>

#include "UserSessionInfo.h"
#include "UserSessionInfoList.h"

namespace client_server_protocol_impl {

// Session descriptions inside payloads: one as an ArgList of its four
// fields, a list as one ByteArray item per description. A null description
// is an empty array both ways.
class UserSessionInfoSerializer
{
public:
    UserSessionInfoSerializer() = delete;

    // The readers change out only when they return true.
    static bool fromByteArray(const QByteArray &bytes, UserSessionInfo *out);
    static bool fromByteArray(const QByteArray &bytes, UserSessionInfoList *out);

    static QByteArray toByteArray(const UserSessionInfo &userSessionInfo);
    static QByteArray toByteArray(const UserSessionInfoList &userSessionInfos);
};

} // namespace client_server_protocol_impl
