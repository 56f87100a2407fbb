#include "impl/RenewWebApiAccessTokenRequestHandler.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>

#include "Engine.h"
#include "QuorixServer.h"
#include "RenewWebApiAccessTokenResponse.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "prime/ByteArrayUtil.h"

using client_server_protocol::RenewWebApiAccessTokenRequest;
using client_server_protocol::RenewWebApiAccessTokenResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

RenewWebApiAccessTokenRequestHandler::RenewWebApiAccessTokenRequestHandler(
    const RenewWebApiAccessTokenRequest &request)
    : m_request(request)
{ }

RenewWebApiAccessTokenRequestHandler::~RenewWebApiAccessTokenRequestHandler() = default;

qint64 RenewWebApiAccessTokenRequestHandler::expiryUtcInMillis(qint64 requestedUtcInMillis,
                                                               qint64 nowUtcInMillis)
{
    // A token must always run out: a time in the past or unset gets the
    // default lifetime, a time too far ahead is cut to the longest one.
    if (requestedUtcInMillis <= nowUtcInMillis) {
        return nowUtcInMillis + kDefaultLifetimeMillis;
    }
    return qMin(requestedUtcInMillis, nowUtcInMillis + kMaxLifetimeMillis);
}

Response *RenewWebApiAccessTokenRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const qint64 targetUserId = m_request.targetUserId();
    if (engine->userEngine()->findUserByUserId(targetUserId).isNull()) {
        qCritical().noquote() << QStringLiteral("User not found by userId=%1.").arg(targetUserId);
        return new RenewWebApiAccessTokenResponse(m_request.requestId(), QByteArray());
    }
    ServerPropertyEngine *properties = engine->serverPropertyEngine();
    WebApiAccessTokens tokens = properties->webApiAccessTokens();
    const QByteArray secret = ByteArrayUtil::random(kTokenSize);
    tokens.insert(WebApiAccessToken(
        targetUserId,
        expiryUtcInMillis(m_request.expireUtcInMillis(), QDateTime::currentMSecsSinceEpoch()),
        QCryptographicHash::hash(secret, QCryptographicHash::Sha1)));
    properties->setWebApiAccessTokens(tokens);
    return new RenewWebApiAccessTokenResponse(m_request.requestId(), secret);
}

} // namespace network_message_processor_impl
