#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A user's camera picture, relayed to other users.
class CameraSnapshotBroadcast : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CameraSnapshotBroadcast;

    CameraSnapshotBroadcast(qint64 userId, const QByteArray &cameraSnapshotImageData);

    static CameraSnapshotBroadcast fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const QByteArray &cameraSnapshotImageData() const { return m_cameraSnapshotImageData; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CameraSnapshotBroadcast();

    qint64 m_userId = 0;
    QByteArray m_cameraSnapshotImageData;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = CameraSnapshotBroadcast;
        return std::tuple {
            Field<&X::m_userId> {"m_userId"},
            Field<&X::m_cameraSnapshotImageData> {"m_cameraSnapshotImageData.size()", Print::Size},
        };
    }
};

} // namespace client_server_protocol
