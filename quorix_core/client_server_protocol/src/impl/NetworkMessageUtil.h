#pragma once

#include <QByteArray>
#include <QMap>

#include "EntityPage.h"
#include "EntityPageList.h"
#include "PresenceStatus.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "UsersToRoomsChart.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// The payload values that are not plain entities: maps keyed by id, the
// pages of a synchronisation summary, memberships and the users-to-rooms
// chart. The two maps that can hold an entry per entity of a server (id to
// last-modified time, user id to presence) are flat fixed-size records, not
// ArgList items. Every reader changes its output only when it returns true.
class NetworkMessageUtil
{
public:
    NetworkMessageUtil() = delete;

    // Id to bytes: (Int64 key, ByteArray value) pairs in ascending key order.
    static ArgList toArgs(const QMap<qint64, QByteArray> &map);
    static bool fromArgs(const ArgList &args, QMap<qint64, QByteArray> *out);
    static QByteArray toByteArray(const QMap<qint64, QByteArray> &map);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, QByteArray> *out);

    // Id to id: 16-byte records (key, value), little-endian, ascending keys.
    static QByteArray toByteArray(const QMap<qint64, qint64> &map);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, qint64> *out);

    // User id to presence: 9-byte records (user id, status). Never fails.
    static QByteArray toByteArray(const QMap<qint64, PresenceStatus> &map);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, PresenceStatus> *out);
    // The same records for the flat form of the map.

    static QByteArray toByteArray(const EntityPage &page);
    static bool fromByteArray(const QByteArray &bytes, EntityPage *out);
    static QByteArray toByteArray(const EntityPageList &pages);
    static bool fromByteArray(const QByteArray &bytes, EntityPageList *out);

    static QByteArray toByteArray(const UserToRoomRelation &relation);
    static bool fromByteArray(const QByteArray &bytes, UserToRoomRelation *out);
    static QByteArray toByteArray(const UserToRoomRelationList &relations);
    static bool fromByteArray(const QByteArray &bytes, UserToRoomRelationList *out);

    static QByteArray toByteArray(const UsersToRoomsChart &chart);
    static bool fromByteArray(const QByteArray &bytes, UsersToRoomsChart *out);
};

} // namespace client_server_protocol_impl
