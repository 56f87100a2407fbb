#pragma once

#include "DateTimeDuration.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Moves a meeting or changes its length. Its text always lists the fields,
// also when null.
class SetMeetingDateTimeDurationRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetMeetingDateTimeDurationRequest;

    SetMeetingDateTimeDurationRequest(qint32 requestId, qint64 textMessageId,
                                      const DateTimeDuration &meetingDateTimeDuration);

    static SetMeetingDateTimeDurationRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    const DateTimeDuration &meetingDateTimeDuration() const { return m_meetingDateTimeDuration; }

    // A meeting always has its start and duration.
    static bool finishRead(SetMeetingDateTimeDurationRequest *request)
    {
        return !request->m_meetingDateTimeDuration.isNull();
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetMeetingDateTimeDurationRequest();

    qint64 m_textMessageId = -1;
    DateTimeDuration m_meetingDateTimeDuration;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetMeetingDateTimeDurationRequest::m_textMessageId> {"m_textMessageId"},
            Field<&SetMeetingDateTimeDurationRequest::m_meetingDateTimeDuration> {
                "m_meetingDateTimeDuration.toDebugString()", Print::None},
        };
    }
};

class SetMeetingDateTimeDurationResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetMeetingDateTimeDurationResponse;

    SetMeetingDateTimeDurationResponse(qint32 requestId, const ResponseError &error);

    static SetMeetingDateTimeDurationResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetMeetingDateTimeDurationResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

namespace client_server_protocol_impl {

template<>
struct SampleValue<DateTimeDuration>
{
    static DateTimeDuration make(int seed, bool)
    {
        return DateTimeDuration(1700000000000 + seed, 3600000);
    }
};

} // namespace client_server_protocol_impl
