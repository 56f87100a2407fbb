#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A viewer asks the sharing user for a key frame of the shared screen.
class KeyFrameForScreenSharingRequiredRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::KeyFrameForScreenSharingRequiredRequest;

    KeyFrameForScreenSharingRequiredRequest(qint32 requestId, qint64 roomId,
                                            qint64 screenPublisherUserId);

    static KeyFrameForScreenSharingRequiredRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    KeyFrameForScreenSharingRequiredRequest();

    qint64 m_roomId = -1;
    qint64 m_screenPublisherUserId = -1;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = KeyFrameForScreenSharingRequiredRequest;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_screenPublisherUserId> {"m_screenPublisherUserId"},
        };
    }
};

class KeyFrameForScreenSharingRequiredResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::KeyFrameForScreenSharingRequiredResponse;

    KeyFrameForScreenSharingRequiredResponse(qint32 requestId, const ResponseError &error);

    static KeyFrameForScreenSharingRequiredResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    KeyFrameForScreenSharingRequiredResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
