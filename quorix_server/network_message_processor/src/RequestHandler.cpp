/*
 * Carries a request handler from its creation to its deletion. After init has stored the context,
 * start takes the answer of handle, emits it and schedules the deletion; a handler that answers
 * later arrives at the same two steps through finalize.
 */
#include "RequestHandler.h"

#include <QMetaMethod>

#include <memory>

#include "TcpConnection.h"

using client_server_protocol::Response;

RequestHandler::RequestHandler()
{
    // The function-local static registers the type once, however many handlers are made; queued
    // connections need the registration to carry the pointer.
    static const int kResponsePointerType
        = qRegisterMetaType<Response *>("client_server_protocol::Response*");
    Q_UNUSED(kResponsePointerType);
}

RequestHandler::~RequestHandler() = default;

void RequestHandler::init(qint64 userId, const QByteArray &userSessionId, QuorixServer *server,
                          TcpConnection *connection)
{
    m_userId = userId;
    m_userSessionId = userSessionId;
    m_server = server;
    m_connection = connection;
}

void RequestHandler::start()
{
    // A null answer emits nothing, yet the handler still goes away below.
    if (Response *response = handle()) {
        emitResponse(response);
    }
    // Deferred, because slots of responseCreated may still be using this object.
    deleteLater();
}

Response *RequestHandler::handle()
{
    return nullptr;
}

void RequestHandler::finalize(Response *response)
{
    emitResponse(response);
    deleteLater();
}

void RequestHandler::emitResponse(Response *response)
{
    // A receiver takes the response over; one emitted to nobody (its
    // connection closed while the handler worked) is freed here.
    if (isSignalConnected(QMetaMethod::fromSignal(&RequestHandler::responseCreated))) {
        emit responseCreated(response);
    } else {
        std::unique_ptr<Response> orphan(response);
    }
}
