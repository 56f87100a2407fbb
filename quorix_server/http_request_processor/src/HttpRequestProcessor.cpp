/*
 * Hands each non-null socket to a new HttpExchange, a child of this object that deletes itself
 * when the connection ends.
 */
#include "HttpRequestProcessor.h"

#include <QTcpSocket>

#include "impl/HttpExchange.h"

HttpRequestProcessor::HttpRequestProcessor(QObject *parent)
    : QObject(parent)
{ }

HttpRequestProcessor::~HttpRequestProcessor() = default;

void HttpRequestProcessor::takeOverSocket(QTcpSocket *socket)
{
    if (!socket) {
        return;
    }
    new http_request_processor_impl::HttpExchange(socket, this);
}
