#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for a room's newest messages above an id, with their attachments.
class LatestTextMessagesInRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::LatestTextMessagesInRoomRequest;

    LatestTextMessagesInRoomRequest(qint32 requestId, qint64 roomId,
                                    qint64 greaterThanTextMessageId, qint32 maxTextMessagesLimit);

    static LatestTextMessagesInRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 greaterThanTextMessageId() const { return m_greaterThanTextMessageId; }
    qint32 maxTextMessagesLimit() const { return m_maxTextMessagesLimit; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    LatestTextMessagesInRoomRequest();

    qint64 m_roomId = 0;
    qint64 m_greaterThanTextMessageId = 0;
    qint32 m_maxTextMessagesLimit = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&LatestTextMessagesInRoomRequest::m_roomId> {"m_roomId"},
            Field<&LatestTextMessagesInRoomRequest::m_greaterThanTextMessageId> {
                "m_greaterThanTextMessageId"},
            Field<&LatestTextMessagesInRoomRequest::m_maxTextMessagesLimit> {
                "m_maxTextMessagesLimit"},
        };
    }
};

} // namespace client_server_protocol
