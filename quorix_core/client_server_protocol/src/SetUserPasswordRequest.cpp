#include "SetUserPasswordRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserPasswordRequest::SetUserPasswordRequest()
    : Request(kType)
{ }

SetUserPasswordRequest::SetUserPasswordRequest(qint32 requestId, qint64 userId,
                                               const QString &currentPassword,
                                               const QString &newPassword)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_currentPassword(currentPassword)
    , m_newPassword(newPassword)
{ }

QUORIX_MESSAGE(SetUserPasswordRequest)

} // namespace client_server_protocol
