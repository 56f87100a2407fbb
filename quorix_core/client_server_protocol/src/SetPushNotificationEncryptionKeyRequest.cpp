#include "SetPushNotificationEncryptionKeyRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetPushNotificationEncryptionKeyRequest::SetPushNotificationEncryptionKeyRequest()
    : Request(kType)
{ }

SetPushNotificationEncryptionKeyRequest::SetPushNotificationEncryptionKeyRequest(
    qint32 requestId, const QByteArray &encryptionKey)
    : Request(kType, requestId)
    , m_encryptionKey(encryptionKey)
{ }

QUORIX_MESSAGE(SetPushNotificationEncryptionKeyRequest)

SetPushNotificationEncryptionKeyResponse::SetPushNotificationEncryptionKeyResponse()
    : Response(kType)
{ }

SetPushNotificationEncryptionKeyResponse::SetPushNotificationEncryptionKeyResponse(
    qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetPushNotificationEncryptionKeyResponse)

} // namespace client_server_protocol
