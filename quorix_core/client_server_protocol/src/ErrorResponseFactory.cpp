#include "ErrorResponseFactory.h"

#include <type_traits>

#include "impl/MessageRegistry.h"

namespace client_server_protocol {

namespace {

template<typename ErrorResponseClass>
bool makeLike(const Response &answer, const ResponseError &error, QSharedPointer<Response> *result)
{
    if constexpr (std::is_void_v<ErrorResponseClass>) {
        return false;
    } else {
        if (answer.type().value() != ErrorResponseClass::kType)
            return false;
        *result = QSharedPointer<Response>(new ErrorResponseClass(answer.requestId(), error));
        return true;
    }
}

} // namespace

QSharedPointer<Response> ErrorResponseFactory::fromAnswer(const Response &answer,
                                                          const ResponseError &error)
{
    QSharedPointer<Response> result;
#define QUORIX_ERROR_RESPONSE_FROM_ANSWER(Class, ErrorResponseClass) \
    if (makeLike<ErrorResponseClass>(answer, error, &result)) \
        return result;
    QUORIX_MESSAGE_CLASSES(QUORIX_ERROR_RESPONSE_FROM_ANSWER)
#undef QUORIX_ERROR_RESPONSE_FROM_ANSWER
    return result;
}

} // namespace client_server_protocol
