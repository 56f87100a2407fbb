#pragma once

#include <QSharedPointer>

#include "Response.h"
#include "ResponseError.h"

namespace client_server_protocol {

// Error responses made from an answer instead of its request: every request
// type is answered by exactly one response class, which is also the one its
// error response has.
class ErrorResponseFactory
{
public:
    // The answer's class with its request id and this error instead of what
    // it carries; null when no request type is answered by that class.
    static QSharedPointer<Response> fromAnswer(const Response &answer, const ResponseError &error);
};

} // namespace client_server_protocol
