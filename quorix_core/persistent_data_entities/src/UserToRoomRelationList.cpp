#include "UserToRoomRelationList.h"

#include <algorithm>

namespace {
QList<qint64> sortedUnique(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
} // namespace

QList<qint64> UserToRoomRelationList::roomIds() const
{
    QList<qint64> ids;
    ids.reserve(size());
    for (const UserToRoomRelation &relation : *this) {
        ids.append(relation.roomId());
    }
    return sortedUnique(ids);
}

QList<qint64> UserToRoomRelationList::userIds() const
{
    QList<qint64> ids;
    ids.reserve(size());
    for (const UserToRoomRelation &relation : *this) {
        ids.append(relation.userId());
    }
    return sortedUnique(ids);
}

QMap<QPair<qint64, qint64>, UserToRoomRelation>
UserToRoomRelationList::toMapByUserIdAndRoomId(const UserToRoomRelationList &relations)
{
    QMap<QPair<qint64, qint64>, UserToRoomRelation> map;
    for (const UserToRoomRelation &relation : relations) {
        map.insert(qMakePair(relation.userId(), relation.roomId()), relation);
    }
    return map;
}

QString UserToRoomRelationList::toString() const
{
    QString text = QStringLiteral("UserToRoomRelationList[");
    for (qsizetype i = 0; i < size(); ++i) {
        const UserToRoomRelation &relation = at(i);
        if (i > 0) {
            text += QLatin1String(", ");
        }
        text += QString::number(relation.userId()) + QLatin1Char(':')
            + QString::number(relation.roomId()) + QLatin1Char(':')
            + relation.properties().toString();
    }
    text += QLatin1Char(']');
    return text;
}
