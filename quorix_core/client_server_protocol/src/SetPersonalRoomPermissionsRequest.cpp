#include "SetPersonalRoomPermissionsRequest.h"

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

SetPersonalRoomPermissionsRequest::SetPersonalRoomPermissionsRequest()
    : Request(kType)
{ }

SetPersonalRoomPermissionsRequest::SetPersonalRoomPermissionsRequest(
    qint32 requestId, qint64 userId, qint64 roomId, const RoomPermissions &personalRoomPermissions)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_personalRoomPermissions(personalRoomPermissions)
{ }

QUORIX_MESSAGE_FROM_ARGS(SetPersonalRoomPermissionsRequest)
QUORIX_MESSAGE_TO_ARGS(SetPersonalRoomPermissionsRequest)

// The room before the user, although the user comes first on the wire.
QString SetPersonalRoomPermissionsRequest::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::SetPersonalRoomPermissionsRequest::toString")));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_personalRoomPermissions.toString()"),
                m_personalRoomPermissions.toString());
    return builder.toString();
}

SetPersonalRoomPermissionsResponse::SetPersonalRoomPermissionsResponse()
    : Response(kType)
{ }

SetPersonalRoomPermissionsResponse::SetPersonalRoomPermissionsResponse(qint32 requestId,
                                                                       const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetPersonalRoomPermissionsResponse)

} // namespace client_server_protocol
