#include "Response.h"

#include <type_traits>

#include "Request.h"
#include "impl/MessageRegistry.h"

namespace client_server_protocol {

namespace {

template<typename ErrorResponseClass>
QSharedPointer<Response> makeErrorResponse(const Request &request, const ResponseError &error)
{
    if constexpr (std::is_void_v<ErrorResponseClass>) {
        return QSharedPointer<Response>();
    } else {
        return QSharedPointer<Response>(new ErrorResponseClass(request.requestId(), error));
    }
}

template<typename ErrorResponseClass>
QSharedPointer<Response> makeErrorResponseOf(const Response &response, const ResponseError &error)
{
    if constexpr (std::is_void_v<ErrorResponseClass>) {
        return QSharedPointer<Response>();
    } else {
        if (response.type().toInt16() != ErrorResponseClass::kType) {
            return QSharedPointer<Response>();
        }
        return QSharedPointer<Response>(new ErrorResponseClass(response.requestId(), error));
    }
}

} // namespace

Response::Response(NetworkMessageType type)
    : NetworkMessage(type, true)
    , m_requestId(0)
{ }

Response::Response(NetworkMessageType type, qint32 requestId, const ResponseError &error)
    : NetworkMessage(type, false)
    , m_requestId(requestId)
    , m_error(error)
{ }

QSharedPointer<Response> Response::createErrorResponse(const Request &request,
                                                       const ResponseError &error)
{
    switch (request.type().value()) {
#define QUORIX_ERROR_RESPONSE_CASE(Class, ErrorResponseClass) \
    case NetworkMessageType::Class: \
        return makeErrorResponse<ErrorResponseClass>(request, error);
        QUORIX_MESSAGE_CLASSES(QUORIX_ERROR_RESPONSE_CASE)
#undef QUORIX_ERROR_RESPONSE_CASE
    default:
        break;
    }
    return QSharedPointer<Response>();
}

QSharedPointer<Response> Response::createErrorResponse(const Response &response,
                                                       const ResponseError &error)
{
#define QUORIX_ERROR_RESPONSE_OF(Class, ErrorResponseClass) \
    if (QSharedPointer<Response> result \
        = makeErrorResponseOf<ErrorResponseClass>(response, error)) { \
        return result; \
    }
    QUORIX_MESSAGE_CLASSES(QUORIX_ERROR_RESPONSE_OF)
#undef QUORIX_ERROR_RESPONSE_OF
    return QSharedPointer<Response>();
}

} // namespace client_server_protocol
