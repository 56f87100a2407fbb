/*
 * Passes a viewer's wish for a key frame on to the connections of the user who shares a screen.
 * Both users must first prove to be related to the room; then the event, which carries just the
 * room id, goes out through a finder built for this one request. The viewer's response reports
 * that the request was accepted, not that a key frame was produced.
 */
#include "impl/KeyFrameForScreenSharingRequiredRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "KeyFrameForScreenSharingRequiredEvent.h"
#include "QuorixServer.h"
#include "TcpConnectionFinder.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::KeyFrameForScreenSharingRequiredEvent;
using client_server_protocol::KeyFrameForScreenSharingRequiredRequest;
using client_server_protocol::KeyFrameForScreenSharingRequiredResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

KeyFrameForScreenSharingRequiredRequestHandler::KeyFrameForScreenSharingRequiredRequestHandler(
    const KeyFrameForScreenSharingRequiredRequest &request)
    : m_request(request)
{ }

KeyFrameForScreenSharingRequiredRequestHandler::~KeyFrameForScreenSharingRequiredRequestHandler()
    = default;

Response *KeyFrameForScreenSharingRequiredRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    const qint64 roomId = m_request.roomId();
    const qint64 publisherUserId = m_request.screenPublisherUserId();
    // Only a viewer in the room may make a sharer in that room send key
    // frames; anyone else could keep any sharer's encoder busy.
    UserToRoomRelationEngine *relations = quorixServer->engine()->userToRoomRelationEngine();
    // The requester is checked before the publisher, so if both are missing from the room the
    // error names the requester. The first miss returns before anything is sent.
    for (const qint64 memberId : {userId(), publisherUserId}) {
        if (relations->findUserToRoomRelationByUserIdAndRoomId(memberId, roomId).isNull()) {
            return new KeyFrameForScreenSharingRequiredResponse(
                m_request.requestId(),
                ResponseError(userToRoomRelationNotFoundText(memberId, roomId)));
        }
    }
    const TcpConnectionFinder finder(quorixServer->tcpConnectionPool(),
                                     quorixServer->userSessionPool(), quorixServer->engine());
    // The publisher may be connected more than once; the event goes to whatever set of connections
    // the finder returns for that user.
    finder.connectionsByUserId(publisherUserId)
        .sendToClient(KeyFrameForScreenSharingRequiredEvent(roomId));
    return new KeyFrameForScreenSharingRequiredResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
