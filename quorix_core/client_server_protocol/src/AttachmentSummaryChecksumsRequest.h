#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for one attachment checksum per room over pages of the given size.
class AttachmentSummaryChecksumsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentSummaryChecksumsRequest;

    AttachmentSummaryChecksumsRequest(qint32 requestId, qint32 attachmentsPerPage);

    static AttachmentSummaryChecksumsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 attachmentsPerPage() const { return m_attachmentsPerPage; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentSummaryChecksumsRequest();

    qint32 m_attachmentsPerPage = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&AttachmentSummaryChecksumsRequest::m_attachmentsPerPage> {
                .label = "m_attachmentsPerPage", .presence = whenCountExactly(2)},
        };
    }
};

} // namespace client_server_protocol
