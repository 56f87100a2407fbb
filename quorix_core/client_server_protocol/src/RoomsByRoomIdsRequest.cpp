/*
 * Builds the request for a set of rooms by id and gives it its own text form. The two macros stand
 * for fromArgs and toArgs, while toString is written by hand because it prints the ids in a form
 * of its own. A change to the message's members therefore has to be carried into toString as well.
 */
#include "RoomsByRoomIdsRequest.h"

#include <QStringList>

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

RoomsByRoomIdsRequest::RoomsByRoomIdsRequest()
    : Request(kType)
{ }

RoomsByRoomIdsRequest::RoomsByRoomIdsRequest(qint32 requestId, const QVector<qint64> &roomIds)
    : Request(kType, requestId)
    , m_roomIds(roomIds)
{ }

QUORIX_MESSAGE_FROM_ARGS(RoomsByRoomIdsRequest)
QUORIX_MESSAGE_TO_ARGS(RoomsByRoomIdsRequest)

QString RoomsByRoomIdsRequest::toString() const
{
    // The ids joined by commas without blanks, not the builder's list form.
    QStringList ids;
    ids.reserve(m_roomIds.size());
    for (const qint64 id : m_roomIds) {
        ids.append(QString::number(id));
    }
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::RoomsByRoomIdsRequest::toString")));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    // Ids 3, 5 and 8 are printed as "3,5,8"; a request without ids prints an empty string here.
    builder.add(QStringLiteral("m_roomIds"), ids.join(QLatin1Char(',')));
    return builder.toString();
}

} // namespace client_server_protocol
