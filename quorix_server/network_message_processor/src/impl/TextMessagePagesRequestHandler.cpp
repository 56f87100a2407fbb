#include "impl/TextMessagePagesRequestHandler.h"

#include <QThreadPool>

#include "Engine.h"
#include "QuorixServer.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "impl/CreateTextMessagePagesResponseTask.h"

using client_server_protocol::TextMessagePagesRequest;

namespace network_message_processor_impl {

TextMessagePagesRequestHandler::TextMessagePagesRequestHandler(
    const TextMessagePagesRequest &request)
    : m_request(request)
{ }

TextMessagePagesRequestHandler::~TextMessagePagesRequestHandler() = default;

void TextMessagePagesRequestHandler::start()
{
    Engine *engine = server()->engine();
    // The pages carry message ids and times: a room the requester does not
    // belong to looks like a room without messages, whoever made the
    // handler and whatever rule let the request through.
    const bool isMember
        = !engine->userToRoomRelationEngine()
               ->findUserToRoomRelationByUserIdAndRoomId(userId(), m_request.roomId())
               .isNull();
    const EntityIdToLastModifiedMap map = isMember
        ? engine->textMessageEngine()->textMessageIdToLastModifiedMap(m_request.roomId())
        : EntityIdToLastModifiedMap();
    auto *task = new CreateTextMessagePagesResponseTask(m_request, map);
    // done comes from a pool thread, so finalize runs queued on this one.
    connect(task, &CreateTextMessagePagesResponseTask::done, this,
            &TextMessagePagesRequestHandler::finalize);
    QThreadPool::globalInstance()->start(task, 0);
}

} // namespace network_message_processor_impl
