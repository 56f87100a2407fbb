#pragma once

#include <QString>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Creates an attachment record for a message; -1 as the message id stands
// for the sender's latest message in the room.
class CreateAttachmentRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CreateAttachmentRequest;

    CreateAttachmentRequest(qint32 requestId, qint64 textMessageId, qint64 roomId,
                            const QString &fileName, qint64 fileSize);

    static CreateAttachmentRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    qint64 roomId() const { return m_roomId; }
    const QString &fileName() const { return m_fileName; }
    qint64 fileSize() const { return m_fileSize; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreateAttachmentRequest();

    qint64 m_textMessageId = 0;
    qint64 m_roomId = 0;
    QString m_fileName;
    qint64 m_fileSize = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&CreateAttachmentRequest::m_textMessageId> {"m_textMessageId"},
            Field<&CreateAttachmentRequest::m_roomId> {"m_roomId"},
            Field<&CreateAttachmentRequest::m_fileName> {"m_fileName"},
            Field<&CreateAttachmentRequest::m_fileSize> {"m_fileSize"},
        };
    }
};

} // namespace client_server_protocol
