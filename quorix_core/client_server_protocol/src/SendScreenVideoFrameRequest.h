#pragma once

#include <QByteArray>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// One encoded frame of a user's shared screen, for the other members of a
// room.
class SendScreenVideoFrameRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SendScreenVideoFrameRequest;

    SendScreenVideoFrameRequest(qint32 requestId, qint64 roomId,
                                const QByteArray &screenVideoFrameData);

    static SendScreenVideoFrameRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const QByteArray &screenVideoFrameData() const { return m_screenVideoFrameData; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SendScreenVideoFrameRequest();

    qint64 m_roomId = -1;
    QByteArray m_screenVideoFrameData;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SendScreenVideoFrameRequest;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_screenVideoFrameData> {"m_screenVideoFrameData.length()", Print::Size},
        };
    }
};

class SendScreenVideoFrameResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SendScreenVideoFrameResponse;

    SendScreenVideoFrameResponse(qint32 requestId, const ResponseError &error);

    static SendScreenVideoFrameResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SendScreenVideoFrameResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
