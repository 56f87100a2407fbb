/*
 * Public front of the message processing: permission checks, messages and requests tied to a user
 * session are forwarded to an implementation object. Stateless handlers are built without it, from
 * the request and the server alone.
 */
#include "NetworkMessageProcessor.h"

#include "impl/NetworkMessageProcessorImpl.h"
#include "impl/RequestHandlerFactories.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Request;
using network_message_processor_impl::NetworkMessageProcessorImpl;

NetworkMessageProcessor::NetworkMessageProcessor(QuorixServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_impl(new NetworkMessageProcessorImpl(server, parent))
{
    // The static makes the registration happen once per process, however many processors are
    // created.
    static const int kRequestResultType = qRegisterMetaType<RequestResult>("RequestResult");
    Q_UNUSED(kRequestResultType);
    // With a parent, the implementation is a sibling of this object and the parent deletes it.
    // Without one nobody else would, so this object takes ownership; doing so in both cases would
    // delete it twice.
    if (!parent) {
        m_ownedImpl.reset(m_impl.data());
    }
}

NetworkMessageProcessor::~NetworkMessageProcessor() = default;

Permission NetworkMessageProcessor::checkPermission(const NetworkMessage &message,
                                                    qint64 userId) const
{
    // Without an implementation the answer is a refusal, never a grant.
    if (!m_impl) {
        return Permission::denied();
    }
    return m_impl->checkPermission(message, userId);
}

RequestHandler *NetworkMessageProcessor::createStatelessRequestHandler(const Request &request)
{
    return network_message_processor_impl::createStatelessRequestHandler(request, m_server,
                                                                         nullptr);
}

RequestHandler *NetworkMessageProcessor::createRequestHandler(const Request &request, qint64 userId,
                                                              const QByteArray &userSessionId)
{
    // Callers have to be ready for a null handler.
    if (!m_impl) {
        return nullptr;
    }
    return m_impl->createRequestHandler(request, userId, userSessionId);
}

void NetworkMessageProcessor::onNetworkMessage(const NetworkMessage &networkMessage,
                                               TcpConnection *connection)
{
    if (m_impl) {
        m_impl->onNetworkMessage(networkMessage, connection);
    }
}

RequestResult NetworkMessageProcessor::handleStatelessRequest(const Request &request,
                                                              qlonglong userId)
{
    Q_UNUSED(request);
    Q_UNUSED(userId);
    return RequestResult(nullptr, QStringLiteral("Unsupported"));
}
