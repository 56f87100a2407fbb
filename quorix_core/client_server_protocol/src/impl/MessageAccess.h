#pragma once

#include "NetworkMessage.h"
#include "Request.h"
#include "Response.h"

namespace client_server_protocol_impl {

// The message machinery's way into the bases and the null constructors: a
// message is immutable once built, and only building it touches these.
struct MessageAccess
{
    template<typename X>
    static X makeNull()
    {
        return X();
    }
    static void setNull(client_server_protocol::NetworkMessage *message, bool isNull)
    {
        message->m_isNull = isNull;
    }
    static void setRequestId(client_server_protocol::Request *request, qint32 requestId)
    {
        request->m_requestId = requestId;
    }
    static void setRequestId(client_server_protocol::Response *response, qint32 requestId)
    {
        response->m_requestId = requestId;
    }
    static void setError(client_server_protocol::Response *response,
                         const client_server_protocol::ResponseError &error)
    {
        response->m_error = error;
    }
};

} // namespace client_server_protocol_impl
