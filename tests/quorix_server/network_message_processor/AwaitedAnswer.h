#pragma once

// Answers that may come later than the events around them: handlers that
// finish on the thread pool answer after whatever the server sent meanwhile,
// so a test waits for the response with its own request id instead of
// fencing off the first frame.

#include <QByteArray>
#include <QObject>

#include <memory>

#include "NetworkMessageProcessor.h"
#include "Request.h"
#include "RequestHandler.h"
#include "RequestWorld.h"
#include "WaitUntil.h"

namespace request_world {

// Sends the request and waits for the response of that class with its id.
template<typename Answer>
std::shared_ptr<Answer> awaitAnswer(Client *client, const client_server_protocol::Request &request)
{
    const size_t mark = client->mark();
    const qint32 requestId = request.requestId();
    client->send(request);
    return client->waitFor<Answer>(
        mark, [requestId](const Answer &answer) { return answer.requestId() == requestId; });
}

// The answer of a handler the processor makes for that user without any
// connection or permission rule, as the web API gets it; null (and a
// failure) when the processor has no handler or the answer is of another
// class.
template<typename Answer>
std::unique_ptr<Answer>
answerWithoutConnection(World &world, const client_server_protocol::Request &request, qint64 userId)
{
    RequestHandler *handler
        = world.processor()->createRequestHandler(request, userId, QByteArray());
    if (!handler) {
        ADD_FAILURE() << "no handler for " << request.toString().toStdString();
        return nullptr;
    }
    std::unique_ptr<client_server_protocol::Response> caught;
    QObject receiver;
    QObject::connect(
        handler, &RequestHandler::responseCreated, &receiver,
        [&caught](client_server_protocol::Response *response) { caught.reset(response); });
    handler->start();
    EXPECT_TRUE(waitUntil([&caught] { return caught != nullptr; }))
        << "no answer to " << request.toString().toStdString();
    auto *typed = dynamic_cast<Answer *>(caught.get());
    if (!typed) {
        ADD_FAILURE() << "unexpected answer to " << request.toString().toStdString();
        return nullptr;
    }
    caught.release();
    return std::unique_ptr<Answer>(typed);
}

} // namespace request_world
