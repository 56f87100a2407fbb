#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Moves an attachment into another text message. The code lies outside the
// announced type table, so no received frame becomes one.
class MoveAttachmentRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::MoveAttachmentRequest;

    MoveAttachmentRequest(qint32 requestId, qint64 attachmentIdToBeMoved,
                          qint64 textMessageIdToMoveInto);

    static MoveAttachmentRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentIdToBeMoved() const { return m_attachmentIdToBeMoved; }
    qint64 textMessageIdToMoveInto() const { return m_textMessageIdToMoveInto; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    MoveAttachmentRequest();

    qint64 m_attachmentIdToBeMoved = 0;
    qint64 m_textMessageIdToMoveInto = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = MoveAttachmentRequest;
        return std::tuple {
            Field<&X::m_attachmentIdToBeMoved> {"m_attachmentIdToBeMoved"},
            Field<&X::m_textMessageIdToMoveInto> {"m_textMessageIdToMoveInto"},
        };
    }
};

} // namespace client_server_protocol
