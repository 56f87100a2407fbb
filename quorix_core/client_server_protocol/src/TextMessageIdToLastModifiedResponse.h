#pragma once

#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/PayloadCodecs.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The last-modified time of every text message of a room whose id lies in
// the requested range, with the range as it was asked for.
class TextMessageIdToLastModifiedResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::TextMessageIdToLastModifiedResponse;

    TextMessageIdToLastModifiedResponse(
        qint32 requestId, qint64 roomId, const EntityIdRange &requestedTextMessageIdRange,
        const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap);

    static TextMessageIdToLastModifiedResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &requestedTextMessageIdRange() const
    {
        return m_requestedTextMessageIdRange;
    }
    const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap() const
    {
        return m_textMessageIdToLastModifiedMap;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessageIdToLastModifiedResponse();

    qint64 m_roomId = 0;
    EntityIdRange m_requestedTextMessageIdRange;
    EntityIdToLastModifiedMap m_textMessageIdToLastModifiedMap;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = TextMessageIdToLastModifiedResponse;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_requestedTextMessageIdRange, EntityIdRangeCodec> {
                "m_requestedTextMessageIdRange.toString()", Print::ToString},
            Field<&X::m_textMessageIdToLastModifiedMap,
                  SerializerCodec<EntityIdToLastModifiedMap, NetworkMessageUtil>> {
                "m_textMessageIdToLastModifiedMap.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
