#pragma once

#include "EntityIdRange.h"
#include "Request.h"
#include "impl/EntityIdRangeCodec.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the last-modified time of each message of an id range.
class TextMessageIdToLastModifiedRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::TextMessageIdToLastModifiedRequest;

    TextMessageIdToLastModifiedRequest(qint32 requestId, qint64 roomId,
                                       const EntityIdRange &textMessageIdRange);

    static TextMessageIdToLastModifiedRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &textMessageIdRange() const { return m_textMessageIdRange; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessageIdToLastModifiedRequest();

    qint64 m_roomId = 0;
    EntityIdRange m_textMessageIdRange;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&TextMessageIdToLastModifiedRequest::m_roomId> {"m_roomId"},
            Field<&TextMessageIdToLastModifiedRequest::m_textMessageIdRange, EntityIdRangeCodec> {
                "m_textMessageIdRange.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
