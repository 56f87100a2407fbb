/*
 * Declares the event that carries a shared screen's frame together with the room and the user it
 * comes from. Frames can be large, so the accessor hands out a reference and the printed form is
 * set up to show the frame's size in place of its bytes. The layout for the codec is in kTraits
 * and fields().
 */
#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A frame of a shared screen as relayed to a viewer; the frame bytes are
// shared with the request they came in, never copied.
class ScreenVideoFrameEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ScreenVideoFrameEvent;

    ScreenVideoFrameEvent(qint64 roomId, qint64 screenPublisherUserId,
                          const QByteArray &screenVideoFrameData);

    static ScreenVideoFrameEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }
    const QByteArray &screenVideoFrameData() const { return m_screenVideoFrameData; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ScreenVideoFrameEvent();

    qint64 m_roomId = 0;
    qint64 m_screenPublisherUserId = 0;
    QByteArray m_screenVideoFrameData;

public:
    // The head is None and the request id label is null because an event answers no request and
    // has no id to write or print.
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    // Print::Size belongs to the label "m_screenVideoFrameData.length()": a frame of 40000 bytes
    // is to show up in the text as that number, which keeps logs short. Sending is not affected by
    // the print mode.
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = ScreenVideoFrameEvent;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_screenPublisherUserId> {"m_screenPublisherUserId"},
            Field<&X::m_screenVideoFrameData> {"m_screenVideoFrameData.length()", Print::Size},
        };
    }
};

} // namespace client_server_protocol
