#include "LoginRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

LoginRequest::LoginRequest()
    : Request(kType)
{ }

LoginRequest::LoginRequest(qint32 requestId, const QString &userName, const QString &password,
                           ClientType clientType, const QString &clientDeviceToken,
                           bool isClientSignedByProductionCertificate)
    : Request(kType, requestId)
    , m_userName(userName)
    , m_password(password)
    , m_clientType(clientType)
    , m_clientDeviceToken(clientDeviceToken)
    , m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate)
{ }

QUORIX_MESSAGE_TO_ARGS(LoginRequest)
QUORIX_MESSAGE_TO_STRING(LoginRequest)

// Clients older than the signing flag are production builds: without the
// item the flag is true, while the null request keeps false.
LoginRequest LoginRequest::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<LoginRequest>;
    LoginRequest request;
    if (!Codec::read(args, &request)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        return LoginRequest();
    }
    if (args.count() < 6) {
        request.m_isClientSignedByProductionCertificate = true;
    }
    return request;
}

} // namespace client_server_protocol
