#include "UsersToRoomsChart.h"

#include <QCryptographicHash>

#include "prime/ToStringBuilder.h"
#include "serialization/ByteArrayReader.h"

UsersToRoomsChart::UsersToRoomsChart(
    qint64 targetUserId, const QMap<qint64, qint64> &userIdToLastModifiedPairs,
    const QMap<qint64, qint64> &roomIdToLastModifiedPairs,
    const QMap<RelationKey, UserToRoomRelation> &userToRoomRelations)
    : m_isNull(false)
    , m_targetUserId(targetUserId)
    , m_userIdToLastModifiedPairs(userIdToLastModifiedPairs)
    , m_roomIdToLastModifiedPairs(roomIdToLastModifiedPairs)
    , m_userToRoomRelations(userToRoomRelations)
{ }

QByteArray UsersToRoomsChart::checksum() const
{
    // Clients build the same bytes: sections follow each other without
    // counts or separators.
    QByteArray bytes;
    appendRawBytes(bytes, qint8(m_isNull ? 1 : 0));
    appendRawBytes(bytes, m_targetUserId);
    for (auto it = m_userIdToLastModifiedPairs.constBegin();
         it != m_userIdToLastModifiedPairs.constEnd(); ++it) {
        appendRawBytes(bytes, it.key());
        appendRawBytes(bytes, it.value());
    }
    for (auto it = m_roomIdToLastModifiedPairs.constBegin();
         it != m_roomIdToLastModifiedPairs.constEnd(); ++it) {
        appendRawBytes(bytes, it.key());
        appendRawBytes(bytes, it.value());
    }
    for (const UserToRoomRelation &relation : m_userToRoomRelations) {
        appendRawBytes(bytes, relation.userId());
        appendRawBytes(bytes, relation.roomId());
        appendRawBytes(bytes, relation.properties().toByteArray());
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

QString UsersToRoomsChart::toString() const
{
    ToStringBuilder builder(QStringLiteral("UsersToRoomsChart"));
    builder.add(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_targetUserId"), m_targetUserId);
    builder.add(QStringLiteral("m_userIdToLastModifiedPairs.size()"),
                qint64(m_userIdToLastModifiedPairs.size()));
    builder.add(QStringLiteral("m_roomIdToLastModifiedPairs.size()"),
                qint64(m_roomIdToLastModifiedPairs.size()));
    builder.add(QStringLiteral("m_userToRoomRelations.size()"),
                qint64(m_userToRoomRelations.size()));
    return builder.toString();
}
