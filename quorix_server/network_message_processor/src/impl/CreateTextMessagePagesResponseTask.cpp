#include "impl/CreateTextMessagePagesResponseTask.h"

using client_server_protocol::TextMessagePagesRequest;
using client_server_protocol::TextMessagePagesResponse;

namespace network_message_processor_impl {

CreateTextMessagePagesResponseTask::CreateTextMessagePagesResponseTask(
    const TextMessagePagesRequest &request,
    const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap)
    : m_request(request)
    , m_textMessageIdToLastModifiedMap(textMessageIdToLastModifiedMap)
{
    setAutoDelete(true);
}

CreateTextMessagePagesResponseTask::~CreateTextMessagePagesResponseTask() = default;

void CreateTextMessagePagesResponseTask::run()
{
    emit done(new TextMessagePagesResponse(
        m_request.requestId(), m_request.roomId(),
        m_textMessageIdToLastModifiedMap.toEntityPageList(m_request.textMessagesPerPage())));
}

} // namespace network_message_processor_impl
