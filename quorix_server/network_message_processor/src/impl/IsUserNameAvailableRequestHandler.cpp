/*
 * Answers whether a name could be registered now, in two steps: the input validator judges its
 * form, then the user engine is asked whether an account holds it. The client gets one flag, so a
 * malformed name and a taken one look the same.
 */
#include "impl/IsUserNameAvailableRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "UserEngine.h"
#include "input_validators/UserNameInputValidator.h"

using client_server_protocol::IsUserNameAvailableRequest;
using client_server_protocol::IsUserNameAvailableResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

IsUserNameAvailableRequestHandler::IsUserNameAvailableRequestHandler(
    const IsUserNameAvailableRequest &request)
    : m_request(request)
{ }

IsUserNameAvailableRequestHandler::~IsUserNameAvailableRequestHandler() = default;

Response *IsUserNameAvailableRequestHandler::handle()
{
    const bool acceptable = UserNameInputValidator().validate(m_request.userName()).isAcceptable();
    // The lookup is skipped for an unacceptable name; a null user means that nobody has it.
    const bool available = acceptable
        && server()->engine()->userEngine()->findUserByUserName(m_request.userName()).isNull();
    return new IsUserNameAvailableResponse(m_request.requestId(), available);
}

} // namespace network_message_processor_impl
