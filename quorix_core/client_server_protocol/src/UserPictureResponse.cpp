#include "UserPictureResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserPictureResponse::UserPictureResponse()
    : Response(kType)
{ }

UserPictureResponse::UserPictureResponse(qint32 requestId, Status status, qint64 userId,
                                         const UserPicture &userPicture)
    : Response(kType, requestId, ResponseError())
    , m_status(status)
    , m_userId(userId)
    , m_userPicture(userPicture)
{ }

UserPictureResponse::Status UserPictureResponse::castToStatus(qint8 statusValue)
{
    switch (statusValue) {
    case StatusNotFound:
        return StatusNotFound;
    case StatusNotModified:
        return StatusNotModified;
    case CreatedOrUpdated:
        return CreatedOrUpdated;
    default:
        break;
    }
    qCritical() << "Unexpected statusValue:" << statusValue;
    return StatusNotModified;
}

QString UserPictureResponse::displayName(Status status)
{
    switch (status) {
    case StatusNotFound:
        return QStringLiteral("StatusNotFound");
    case StatusNotModified:
        return QStringLiteral("StatusNotModified");
    case CreatedOrUpdated:
        return QStringLiteral("CreatedOrUpdated");
    }
    qCritical() << "Unexpected status:" << int(status);
    return QString::number(int(status));
}

bool UserPictureResponse::finishRead(UserPictureResponse *response)
{
    response->m_status = castToStatus(qint8(response->m_status));
    return true;
}

QUORIX_MESSAGE_FROM_ARGS(UserPictureResponse)
QUORIX_MESSAGE_TO_ARGS(UserPictureResponse)

QString UserPictureResponse::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::UserPictureResponse::toString")));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("error().toString()"), error().toString());
    builder.add(QStringLiteral("displayName(m_status)"), displayName(m_status));
    builder.add(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_userPicture.toString()"), m_userPicture.toString());
    return builder.toString();
}

} // namespace client_server_protocol
