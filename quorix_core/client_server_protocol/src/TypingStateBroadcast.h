#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A user's typing state in a room; the id of the message being edited
// travels only when there is one.
class TypingStateBroadcast : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::TypingStateBroadcast;

    TypingStateBroadcast(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId);

    static TypingStateBroadcast fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    bool isTyping() const { return m_isTyping; }
    qint64 editingTextMessageId() const { return m_editingTextMessageId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TypingStateBroadcast();

    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    bool m_isTyping = false;
    qint64 m_editingTextMessageId = -1;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = TypingStateBroadcast;
        return std::tuple {
            Field<&X::m_userId> {"m_userId"},
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_isTyping> {"m_isTyping"},
            Field<&X::m_editingTextMessageId> {.label = "m_editingTextMessageId",
                                               .presence = whenCountAtLeast(4)},
        };
    }
};

} // namespace client_server_protocol
