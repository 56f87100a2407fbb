#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A session of the user ended; it is named by the hash of its id, never by
// the id.
class UserSessionDeletedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserSessionDeletedEvent;

    explicit UserSessionDeletedEvent(const QByteArray &userSessionIdHash);

    static UserSessionDeletedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSessionDeletedEvent();

    QByteArray m_userSessionIdHash;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UserSessionDeletedEvent;
        return std::tuple {
            Field<&X::m_userSessionIdHash> {"m_userSessionIdHash"},
        };
    }
};

} // namespace client_server_protocol
