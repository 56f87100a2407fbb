/*
 * Looks up the requested messages and finalizes the response within start, with no task in
 * between. The requester's user id goes into the lookup along with the ids, and the result is sent
 * as it comes, with no error for ids that yielded nothing.
 */
#include "impl/TextMessagesRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "TextMessageEngine.h"
#include "TextMessagesResponse.h"

using client_server_protocol::TextMessagesRequest;
using client_server_protocol::TextMessagesResponse;

namespace network_message_processor_impl {

TextMessagesRequestHandler::TextMessagesRequestHandler(const TextMessagesRequest &request)
    : m_request(request)
{ }

TextMessagesRequestHandler::~TextMessagesRequestHandler() = default;

void TextMessagesRequestHandler::start()
{
    // The engine keeps only messages of the requester's rooms.
    const TextMessageList textMessages
        = server()->engine()->textMessageEngine()->selectTextMessagesByTextMessageIds(
            m_request.textMessageIds(), userId());
    finalize(new TextMessagesResponse(m_request.requestId(), textMessages));
}

} // namespace network_message_processor_impl
