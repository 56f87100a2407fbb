#include "Response.h"

#include <type_traits>

#include "Request.h"
#include "impl/MessageCodec.h"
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

// The error form of a response class: the class's own error answer when a
// request has one, else the class with the request id, the error and empty
// fields. Null for another class, or one whose answers carry no error.
template<typename Class, typename ErrorResponseClass>
QSharedPointer<Response> makeErrorResponseOf(const Response &response, const ResponseError &error)
{
    if constexpr (!std::is_void_v<ErrorResponseClass>) {
        if (response.type().toInt16() == ErrorResponseClass::kType) {
            return QSharedPointer<Response>(new ErrorResponseClass(response.requestId(), error));
        }
    }
    if constexpr (std::is_base_of_v<Response, Class> && requires { Class::fields(); }) {
        if constexpr (client_server_protocol_impl::MessageCodec<Class>::kHasErrorItem) {
            if (response.type().toInt16() == Class::kType) {
                using client_server_protocol_impl::MessageAccess;
                auto *answer = new Class(MessageAccess::makeNull<Class>());
                MessageAccess::setRequestId(answer, response.requestId());
                MessageAccess::setError(answer, error);
                MessageAccess::setNull(answer, false);
                return QSharedPointer<Response>(answer);
            }
        }
    }
    return QSharedPointer<Response>();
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
        = makeErrorResponseOf<Class, ErrorResponseClass>(response, error)) { \
        return result; \
    }
    QUORIX_MESSAGE_CLASSES(QUORIX_ERROR_RESPONSE_OF)
#undef QUORIX_ERROR_RESPONSE_OF
    return QSharedPointer<Response>();
}

} // namespace client_server_protocol
