/*
 * Builds the user search request from a request id and a phrase, which is stored as given, without
 * trimming or a check for empty.
 */
#include "SearchUserRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SearchUserRequest::SearchUserRequest()
    : Request(kType)
{ }

SearchUserRequest::SearchUserRequest(qint32 requestId, const QString &searchPhrase)
    : Request(kType, requestId)
    , m_searchPhrase(searchPhrase)
{ }

QUORIX_MESSAGE(SearchUserRequest)

} // namespace client_server_protocol
