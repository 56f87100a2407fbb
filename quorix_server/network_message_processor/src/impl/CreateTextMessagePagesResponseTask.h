#pragma once

#include <QObject>
#include <QRunnable>

#include "EntityIdToLastModifiedMap.h"
#include "TextMessagePagesRequest.h"
#include "TextMessagePagesResponse.h"

namespace network_message_processor_impl {

// Cuts a room's message map, read on the main thread, into checksummed
// pages on a pool thread, so that hashing a long history never holds up
// the event loop. The pool deletes the task after run; the response leaves
// it through done.
class CreateTextMessagePagesResponseTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    CreateTextMessagePagesResponseTask(
        const client_server_protocol::TextMessagePagesRequest &request,
        const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap);
    ~CreateTextMessagePagesResponseTask() override;

    void run() override;

signals:
    // The receiver takes ownership of the response.
    void done(client_server_protocol::TextMessagePagesResponse *);

private:
    client_server_protocol::TextMessagePagesRequest m_request;
    EntityIdToLastModifiedMap m_textMessageIdToLastModifiedMap;
};

} // namespace network_message_processor_impl
