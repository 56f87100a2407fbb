#pragma once

#include <QSharedPointer>

#include "NetworkMessage.h"
#include "ResponseError.h"

namespace client_server_protocol {

class Request;

// The base of every response: the id of the request it answers and the
// error that tells how the request went.
class Response : public NetworkMessage
{
public:
    bool isResponse() const override { return true; }
    qint32 requestId() const { return m_requestId; }
    const ResponseError &error() const { return m_error; }

    // The response class of the request's type, built with the request's id
    // and this error; null for a request type that has no such answer.
    static QSharedPointer<Response> createErrorResponse(const Request &request,
                                                        const ResponseError &error);
    // The same for the request a response answers, made from the response
    // alone: its class with its request id, this error and empty fields;
    // null for a class whose answers carry no error.
    static QSharedPointer<Response> createErrorResponse(const Response &response,
                                                        const ResponseError &error);

protected:
    // The null response of the type.
    explicit Response(NetworkMessageType type);
    Response(NetworkMessageType type, qint32 requestId, const ResponseError &error);
    Response(const Response &) = default;
    Response &operator=(const Response &) = default;

private:
    friend struct client_server_protocol_impl::MessageAccess;

    qint32 m_requestId;
    ResponseError m_error;
};

} // namespace client_server_protocol
