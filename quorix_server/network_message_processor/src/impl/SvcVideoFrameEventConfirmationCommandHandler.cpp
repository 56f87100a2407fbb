/*
 * Passes the confirmation on to the quality manager of the session it arrived on, the manager type
 * that also prepares each receiver's frames in the relay. userSession must not be null here.
 */
#include "impl/SvcVideoFrameEventConfirmationCommandHandler.h"

#include "SvcVideoFrameEventConfirmationCommand.h"
#include "SvcVideoQualityManager.h"
#include "UserSession.h"

using client_server_protocol::SvcVideoFrameEventConfirmationCommand;

namespace network_message_processor_impl {

void SvcVideoFrameEventConfirmationCommandHandler::handle(
    const SvcVideoFrameEventConfirmationCommand &command, QuorixServer * /*server*/,
    UserSession *userSession, TcpConnection * /*connection*/)
{
    userSession->svcVideoQualityManager()->onSvcVideoFrameEventConfirmation(command);
}

} // namespace network_message_processor_impl
