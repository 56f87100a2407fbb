#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the attachment page checksums of one room.
class AttachmentPagesRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AttachmentPagesRequest;

    AttachmentPagesRequest(qint32 requestId, qint64 roomId, qint32 attachmentsPerPage);

    static AttachmentPagesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint32 attachmentsPerPage() const { return m_attachmentsPerPage; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentPagesRequest();

    qint64 m_roomId = 0;
    qint32 m_attachmentsPerPage = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&AttachmentPagesRequest::m_roomId> {"m_roomId"},
            Field<&AttachmentPagesRequest::m_attachmentsPerPage> {.label = "m_attachmentsPerPage",
                                                                  .presence = whenCountExactly(3)},
        };
    }
};

} // namespace client_server_protocol
