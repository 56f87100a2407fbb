/*
 * Declares the nudge request and the response that tells how it went. The request names one room
 * and the users to nudge in it. The response adds no members of its own, so its whole content is
 * the request id and the error in Response, and success is a NoError there.
 */
#pragma once

#include <QVector>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Nudges users of a room.
class SendNudgeRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SendNudgeRequest;

    SendNudgeRequest(qint32 requestId, qint64 roomId, const QVector<qint64> &userIds);

    static SendNudgeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const QVector<qint64> &userIds() const { return m_userIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SendNudgeRequest();

    // The private constructor leaves this member out, so the initializer is what gives it a
    // defined value; the vector below starts empty by itself.
    qint64 m_roomId = 0;
    QVector<qint64> m_userIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SendNudgeRequest::m_roomId> {"m_roomId"},
            Field<&SendNudgeRequest::m_userIds> {"m_userIds"},
        };
    }
};

// Unlike the search and room responses, this one takes its error from the caller, so a refusal can
// be sent as this class with a code and a text.
class SendNudgeResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SendNudgeResponse;

    SendNudgeResponse(qint32 requestId, const ResponseError &error);

    static SendNudgeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SendNudgeResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    // The empty tuple says that nothing follows the head. The function is still needed, since the
    // codec side looks for the same description in each message class.
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
