#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include "UserToRoomRelation.h"

// An ordered list of memberships; entries may repeat.
class UserToRoomRelationList : public QList<UserToRoomRelation>
{
public:
    using QList<UserToRoomRelation>::QList;
    UserToRoomRelationList(const QList<UserToRoomRelation> &other)
        : QList<UserToRoomRelation>(other)
    { }

    // Ascending, each id once.
    QList<qint64> roomIds() const;
    QList<qint64> userIds() const;
    // Keyed by (user id, room id); of several relations with one pair the
    // last in the list wins.
    static QMap<QPair<qint64, qint64>, UserToRoomRelation>
    toMapByUserIdAndRoomId(const UserToRoomRelationList &relations);
    QString toString() const;
};
