#pragma once

#include <QByteArray>
#include <QMap>

#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The summary checksum of the attachments of each room of the user.
class AttachmentSummaryChecksumsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentSummaryChecksumsResponse;

    AttachmentSummaryChecksumsResponse(qint32 requestId,
                                       const QMap<qint64, QByteArray> &roomIdToChecksumMap);

    static AttachmentSummaryChecksumsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QMap<qint64, QByteArray> &roomIdToChecksumMap() const { return m_roomIdToChecksumMap; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentSummaryChecksumsResponse();

    QMap<qint64, QByteArray> m_roomIdToChecksumMap;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentSummaryChecksumsResponse;
        return std::tuple {
            Field<&X::m_roomIdToChecksumMap,
                  SerializerCodec<QMap<qint64, QByteArray>, NetworkMessageUtil>> {
                "m_roomIdToChecksumMap", Print::None},
        };
    }
};

} // namespace client_server_protocol
