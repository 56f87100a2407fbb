#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A receiver's receipt for one scalable video frame event.
class SvcVideoFrameEventConfirmationCommand : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SvcVideoFrameEventConfirmationCommand;

    SvcVideoFrameEventConfirmationCommand(qint64 svcVideoFrameEventId,
                                          qint64 clientUtcTimestampInMillis);

    static SvcVideoFrameEventConfirmationCommand fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
    qint64 clientUtcTimestampInMillis() const { return m_clientUtcTimestampInMillis; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SvcVideoFrameEventConfirmationCommand();

    qint64 m_svcVideoFrameEventId = 0;
    qint64 m_clientUtcTimestampInMillis = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SvcVideoFrameEventConfirmationCommand;
        return std::tuple {
            Field<&X::m_svcVideoFrameEventId> {"m_svcVideoFrameEventId"},
            Field<&X::m_clientUtcTimestampInMillis> {"m_clientUtcTimestampInMillis"},
        };
    }
};

} // namespace client_server_protocol
