#include "UserIntercomSummariesRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserIntercomSummariesRequest::UserIntercomSummariesRequest()
    : Request(kType)
{ }

UserIntercomSummariesRequest::UserIntercomSummariesRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(UserIntercomSummariesRequest)

} // namespace client_server_protocol
