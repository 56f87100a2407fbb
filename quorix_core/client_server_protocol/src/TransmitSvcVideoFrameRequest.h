#pragma once

#include "Request.h"
#include "SvcVideoFrame.h"
#include "impl/MessageFields.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// One scalable video frame from a client that streams its camera.
class TransmitSvcVideoFrameRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::TransmitSvcVideoFrameRequest;

    TransmitSvcVideoFrameRequest(qint32 requestId, const SvcVideoFrame &svcVideoFrame);

    static TransmitSvcVideoFrameRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const SvcVideoFrame &svcVideoFrame() const { return m_svcVideoFrame; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TransmitSvcVideoFrameRequest();

    SvcVideoFrame m_svcVideoFrame;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = TransmitSvcVideoFrameRequest;
        return std::tuple {
            Field<&X::m_svcVideoFrame, SerializerCodec<SvcVideoFrame, SvcVideoFrameSerializer>> {
                "m_svcVideoFrame.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
