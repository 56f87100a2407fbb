#pragma once

#include "NetworkMessage.h"
#include "SvcVideoFrame.h"
#include "impl/MessageFields.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A scalable video frame cut to one receiver's quality level. A receiver's
// video quality manager fills in a null event; the layers stay shared with
// the frame it came from.
class SvcVideoFrameEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SvcVideoFrameEvent;

    // The null message.
    SvcVideoFrameEvent();
    SvcVideoFrameEvent(qint64 svcVideoFrameEventId, qint64 senderUserId,
                       const SvcVideoFrame &svcVideoFrame);

    static SvcVideoFrameEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
    qint64 senderUserId() const { return m_senderUserId; }
    const SvcVideoFrame &svcVideoFrame() const { return m_svcVideoFrame; }

private:
    friend struct client_server_protocol_impl::MessageAccess;

    qint64 m_svcVideoFrameEventId = 0;
    qint64 m_senderUserId = 0;
    SvcVideoFrame m_svcVideoFrame;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SvcVideoFrameEvent;
        return std::tuple {
            Field<&X::m_svcVideoFrameEventId> {"m_svcVideoFrameEventId"},
            Field<&X::m_senderUserId> {"m_senderUserId"},
            Field<&X::m_svcVideoFrame, SerializerCodec<SvcVideoFrame, SvcVideoFrameSerializer>> {
                "m_svcVideoFrame.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
