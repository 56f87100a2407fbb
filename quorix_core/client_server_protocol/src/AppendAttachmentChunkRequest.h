/*
 * Carries an attachment id, an offset and the bytes to write there. The constructor stores the
 * three values, and fields() hands them to the codec that converts the message to and from ArgList
 * and describes it as text.
 */
#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// One chunk of an attachment's file, to be written at the given offset.
class AppendAttachmentChunkRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AppendAttachmentChunkRequest;

    // Attachment id and offset are both qint64 and easily swapped: (5, 40, 1024, data) means
    // attachment 40 at offset 1024.
    AppendAttachmentChunkRequest(qint32 requestId, qint64 attachmentId, qint64 chunkOffset,
                                 const QByteArray &chunkData);

    static AppendAttachmentChunkRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 chunkOffset() const { return m_chunkOffset; }
    const QByteArray &chunkData() const { return m_chunkData; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AppendAttachmentChunkRequest();

    qint64 m_attachmentId = 0;
    qint64 m_chunkOffset = 0;
    QByteArray m_chunkData;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AppendAttachmentChunkRequest;
        // Label and print mode belong together on the last entry: the text shows the length of the
        // chunk, not its bytes.
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_chunkOffset> {"m_chunkOffset"},
            Field<&X::m_chunkData> {"m_chunkData.size()", Print::Size},
        };
    }
};

} // namespace client_server_protocol
