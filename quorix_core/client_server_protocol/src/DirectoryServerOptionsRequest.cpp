/*
 * Defines the null and the filled request for the directory server settings; the macro supplies
 * the conversions.
 */
#include "DirectoryServerOptionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

DirectoryServerOptionsRequest::DirectoryServerOptionsRequest()
    : Request(kType)
{ }

DirectoryServerOptionsRequest::DirectoryServerOptionsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(DirectoryServerOptionsRequest)

} // namespace client_server_protocol
