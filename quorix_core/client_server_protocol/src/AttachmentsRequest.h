#pragma once

#include <QVector>

#include "Request.h"
#include "impl/IdBytesCodec.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for attachments by id; the ids travel packed in one ByteArray.
class AttachmentsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AttachmentsRequest;

    AttachmentsRequest(qint32 requestId, const QVector<qint64> &attachmentIds);

    static AttachmentsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QVector<qint64> &attachmentIds() const { return m_attachmentIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentsRequest();

    QVector<qint64> m_attachmentIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&AttachmentsRequest::m_attachmentIds, IdBytesCodec> {"m_attachmentIds.size()",
                                                                       Print::Size},
        };
    }
};

} // namespace client_server_protocol
