/*
 * Tells how many bytes of an attachment have been hashed so far. It derives directly from
 * NetworkMessage, not from Request or Response, so it has no request id and no answer is matched
 * to it. As with the other messages, kTraits and fields() drive the conversions.
 */
#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// How far a client has come hashing an attachment file; relayed to the other
// clients concerned.
class AttachmentChecksumCalculationProgressBroadcast : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast;

    AttachmentChecksumCalculationProgressBroadcast(qint64 attachmentId, qint64 numberOfBytesDone);

    static AttachmentChecksumCalculationProgressBroadcast fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    // A count of bytes, not a percentage; the message carries no total, so a receiver must get the
    // file size elsewhere.
    qint64 numberOfBytesDone() const { return m_numberOfBytesDone; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentChecksumCalculationProgressBroadcast();

    qint64 m_attachmentId = 0;
    qint64 m_numberOfBytesDone = 0;

public:
    // Head::None fits a message with neither request id nor error to put before its fields.
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentChecksumCalculationProgressBroadcast;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_numberOfBytesDone> {"m_numberOfBytesDone"},
        };
    }
};

} // namespace client_server_protocol
