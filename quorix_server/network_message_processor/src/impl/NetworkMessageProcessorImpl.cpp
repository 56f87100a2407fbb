#include "NetworkMessageProcessorImpl.h"

#include <QDebug>

#include <exception>

#include "AttachmentChecksumCalculationProgressBroadcast.h"
#include "CameraSnapshotBroadcast.h"
#include "Engine.h"
#include "NotifyScreenSharingFinishedCommand.h"
#include "QuorixServer.h"
#include "RemoteUserInputEvent.h"
#include "RequestHandler.h"
#include "Response.h"
#include "ResponseError.h"
#include "ServerErrorEvent.h"
#include "StorageEventDispatchScope.h"
#include "StorageException.h"
#include "SvcVideoFrameEventConfirmationCommand.h"
#include "TcpConnection.h"
#include "TypingStateBroadcast.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "impl/AttachmentChecksumCalculationProgressBroadcastHandler.h"
#include "impl/CameraSnapshotBroadcastHandler.h"
#include "impl/NetworkMessageProcessorStats.h"
#include "impl/NotifyScreenSharingFinishedCommandHandler.h"
#include "impl/PermissionChecker.h"
#include "impl/RemoteUserInputEventHandler.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/SvcVideoFrameEventConfirmationCommandHandler.h"
#include "impl/TypingStateBroadcastHandler.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ResponseErrorCode;
using client_server_protocol::ServerErrorEvent;

namespace network_message_processor_impl {

namespace {

using Relay = void (*)(const NetworkMessage &message, QuorixServer *server, UserSession *session,
                       TcpConnection *connection);

// The client messages that are not requests but are passed on to others.
struct RelayRow
{
    NetworkMessageType::Value type;
    Relay relay;
};

// The processor has decoded the message into the class of its type, so the
// row's type vouches for the cast.
template<typename Message, typename Handler>
void relayAs(const NetworkMessage &message, QuorixServer *server, UserSession *session,
             TcpConnection *connection)
{
    Handler::handle(static_cast<const Message &>(message), server, session, connection);
}

using T = NetworkMessageType;
namespace cs = client_server_protocol;

const RelayRow kRelayRows[] = {
    {T::AttachmentChecksumCalculationProgressBroadcast,
     relayAs<cs::AttachmentChecksumCalculationProgressBroadcast,
             AttachmentChecksumCalculationProgressBroadcastHandler>},
    {T::CameraSnapshotBroadcast,
     relayAs<cs::CameraSnapshotBroadcast, CameraSnapshotBroadcastHandler>},
    {T::TypingStateBroadcast, relayAs<cs::TypingStateBroadcast, TypingStateBroadcastHandler>},
    {T::NotifyScreenSharingFinishedCommand,
     relayAs<cs::NotifyScreenSharingFinishedCommand, NotifyScreenSharingFinishedCommandHandler>},
    {T::SvcVideoFrameEventConfirmationCommand,
     relayAs<cs::SvcVideoFrameEventConfirmationCommand,
             SvcVideoFrameEventConfirmationCommandHandler>},
    {T::RemoteUserInputEvent, relayAs<cs::RemoteUserInputEvent, RemoteUserInputEventHandler>},
};

Relay relayOf(NetworkMessageType type)
{
    for (const RelayRow &row : kRelayRows) {
        if (row.type == type.value()) {
            return row.relay;
        }
    }
    return nullptr;
}

QString unhandledCase(NetworkMessageType type)
{
    return QStringLiteral("Unhandled case: ") + QString::number(type.toInt16());
}

} // namespace

NetworkMessageProcessorImpl::NetworkMessageProcessorImpl(QuorixServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_stats(new NetworkMessageProcessorStats(this))
{ }

NetworkMessageProcessorImpl::~NetworkMessageProcessorImpl() = default;

void NetworkMessageProcessorImpl::onNetworkMessage(const NetworkMessage &message,
                                                   TcpConnection *connection)
{
    m_stats->onProcessingStarted();
    processNetworkMessage(message, connection);
    m_stats->onProcessingFinished(message.type());
}

void NetworkMessageProcessorImpl::processNetworkMessage(const NetworkMessage &message,
                                                        TcpConnection *connection)
{
    // Every answer goes back on the connection; without one there is nobody
    // to answer and nothing to bind a session to.
    if (!connection) {
        qCritical() << "NetworkMessage without a connection:" << message.toString();
        return;
    }

    const auto *request = message.isRequest() ? static_cast<const Request *>(&message) : nullptr;
    if (request && isStatelessRequestType(message.type())) {
        RequestHandler *handler = createStatelessRequestHandler(*request, m_server, connection);
        if (handler) {
            startHandler(handler, *request, connection);
        } else {
            sendServerError(unhandledCase(message.type()), connection);
        }
        return;
    }

    UserSession *session
        = m_server->userSessionPool()->findUserSessionByUserSessionId(connection->userSessionId());
    if (!session) {
        sendServerError(QStringLiteral("You need to login first to perform this action: ")
                            + message.toString(),
                        connection);
        return;
    }

    // Any sign of life keeps the session, even a message refused next.
    session->expirer()->touch();

    const Permission permission = checkPermission(message, session->userId());
    if (!permission.isGranted()) {
        sendPermissionDenial(message, permission, connection);
        return;
    }

    if (request) {
        if (RequestHandler *handler = network_message_processor_impl::createRequestHandler(
                *request, session->userId(), session->userSessionId(), m_server, connection)) {
            startHandler(handler, *request, connection);
            return;
        }
    } else if (Relay relay = relayOf(message.type())) {
        relay(message, m_server, session, connection);
        return;
    }
    sendServerError(unhandledCase(message.type()), connection);
}

Permission NetworkMessageProcessorImpl::checkPermission(const NetworkMessage &message,
                                                        qint64 userId) const
{
    const Permission permission
        = PermissionChecker(userId, m_server->engine()).checkPermission(message);
    if (!permission.isGranted()) {
        const User user = m_server->engine()->userEngine()->findUserByUserId(userId);
        const QString reason
            = permission.reason().isEmpty() ? QStringLiteral("Not specified") : permission.reason();
        qWarning() << QStringLiteral("Permission denied, operation '%1', user '%2', denial reason: "
                                     "'%3'")
                          .arg(message.type().name(), user.isNull() ? QString() : user.userName(),
                               reason);
    }
    return permission;
}

RequestHandler *NetworkMessageProcessorImpl::createRequestHandler(const Request &request,
                                                                  qint64 userId,
                                                                  const QByteArray &userSessionId)
{
    return network_message_processor_impl::createRequestHandler(request, userId, userSessionId,
                                                                m_server, nullptr);
}

void NetworkMessageProcessorImpl::sendPermissionDenial(const NetworkMessage &message,
                                                       const Permission &permission,
                                                       TcpConnection *connection)
{
    if (message.isRequest()) {
        const QSharedPointer<Response> response = Response::createErrorResponse(
            static_cast<const Request &>(message),
            ResponseError(ResponseErrorCode::CommonError, permission.toString()));
        if (response) {
            connection->sendToClient(*response);
            return;
        }
    }
    sendServerError(permission.toString(), connection);
}

void NetworkMessageProcessorImpl::startHandler(RequestHandler *handler, const Request &request,
                                               TcpConnection *connection)
{
    connect(handler, &RequestHandler::responseCreated, connection,
            &TcpConnection::sendToClientWithDeletion);
    StorageEventDispatchScope scope;
    QString failure;
    try {
        handler->start();
        return;
    } catch (const StorageException &e) {
        failure = e.toString();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The handler stopped half-way: what it wrote goes, and the request
    // still gets its one answer.
    scope.discardWrites();
    qCritical().noquote() << failure;
    handler->deleteLater();
    const QSharedPointer<Response> response = Response::createErrorResponse(
        request,
        ResponseError(ResponseErrorCode::ServerError,
                      QStringLiteral("Cannot access the database.")));
    if (response) {
        connection->sendToClient(*response);
    } else {
        sendServerError(QStringLiteral("Cannot access the database."), connection);
    }
}

void NetworkMessageProcessorImpl::sendServerError(const QString &explanation,
                                                  TcpConnection *connection)
{
    connection->sendToClient(ServerErrorEvent(explanation));
}

} // namespace network_message_processor_impl
