#include "CameraSnapshotBroadcast.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CameraSnapshotBroadcast::CameraSnapshotBroadcast()
    : NetworkMessage(kType, true)
{ }

CameraSnapshotBroadcast::CameraSnapshotBroadcast(qint64 userId,
                                                 const QByteArray &cameraSnapshotImageData)
    : NetworkMessage(kType, false)
    , m_userId(userId)
    , m_cameraSnapshotImageData(cameraSnapshotImageData)
{ }

QUORIX_MESSAGE(CameraSnapshotBroadcast)

} // namespace client_server_protocol
