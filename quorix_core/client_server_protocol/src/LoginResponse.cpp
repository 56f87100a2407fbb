#include "LoginResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

LoginResponse::LoginResponse()
    : Response(kType)
{ }

LoginResponse::LoginResponse(qint32 requestId, const LoginResponseStatus &status,
                             const QByteArray &userSessionId, qint64 userId,
                             bool isCloudModeEnabled)
    : Response(kType, requestId, ResponseError())
    , m_status(status)
    , m_userSessionId(userSessionId)
    , m_userId(userId)
    , m_isCloudModeEnabled(isCloudModeEnabled)
{ }

LoginResponse::LoginResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE_TO_ARGS(LoginResponse)
QUORIX_MESSAGE_TO_STRING(LoginResponse)

// Absent trailing items give a user id of -1 and no hosting mode, while the
// null message keeps 0.
LoginResponse LoginResponse::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<LoginResponse>;
    LoginResponse message;
    if (!Codec::read(args, &message)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        return LoginResponse();
    }
    if (args.count() < 4) {
        message.m_userId = -1;
    }
    return message;
}

} // namespace client_server_protocol
