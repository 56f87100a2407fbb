#include "SetMeetingDateTimeDurationRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetMeetingDateTimeDurationRequest::SetMeetingDateTimeDurationRequest()
    : Request(kType)
{ }

SetMeetingDateTimeDurationRequest::SetMeetingDateTimeDurationRequest(
    qint32 requestId, qint64 textMessageId, const DateTimeDuration &meetingDateTimeDuration)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_meetingDateTimeDuration(meetingDateTimeDuration)
{ }

QUORIX_MESSAGE_FROM_ARGS(SetMeetingDateTimeDurationRequest)
QUORIX_MESSAGE_TO_ARGS(SetMeetingDateTimeDurationRequest)

QString SetMeetingDateTimeDurationRequest::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QLatin1String("client_server_protocol::SetMeetingDateTimeDurationRequest::toString")));
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("m_textMessageId"), m_textMessageId);
    builder.add(QStringLiteral("m_meetingDateTimeDuration.toDebugString()"),
                m_meetingDateTimeDuration.toDebugString());
    return builder.toString();
}

SetMeetingDateTimeDurationResponse::SetMeetingDateTimeDurationResponse()
    : Response(kType)
{ }

SetMeetingDateTimeDurationResponse::SetMeetingDateTimeDurationResponse(qint32 requestId,
                                                                       const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetMeetingDateTimeDurationResponse)

} // namespace client_server_protocol
