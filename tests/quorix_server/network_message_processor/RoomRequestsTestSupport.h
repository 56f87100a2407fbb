#pragma once

// Helpers shared by the room, room-settings and permission request tests.

#include <gtest/gtest.h>

#include <QObject>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

#include "DataSyncRequiredEvent.h"
#include "Engine.h"
#include "EngineSeed.h"
#include "NetworkMessageProcessor.h"
#include "PingRequest.h"
#include "Request.h"
#include "RequestHandler.h"
#include "RequestWorld.h"
#include "Response.h"
#include "ResponseError.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "WaitUntil.h"

namespace room_requests_test {

using client_server_protocol::DataSyncRequiredEvent;
using request_world::Client;
using request_world::World;

// The answer of the request's own handler with no rule before it, the way
// the web API runs handlers: for the paths no granted request reaches.
template<typename Answer>
std::unique_ptr<Answer>
answerWithoutRule(World &world, const client_server_protocol::Request &request, qint64 userId)
{
    RequestHandler *handler
        = world.processor()->createRequestHandler(request, userId, QByteArray("no-session"));
    if (!handler) {
        ADD_FAILURE() << "no handler for " << request.toString().toStdString();
        return nullptr;
    }
    std::unique_ptr<client_server_protocol::Response> response;
    QObject::connect(
        handler, &RequestHandler::responseCreated,
        [&response](client_server_protocol::Response *created) { response.reset(created); });
    handler->start();
    EXPECT_TRUE(waitUntil([&] { return response != nullptr; }));
    auto *typed = dynamic_cast<Answer *>(response.get());
    if (!typed) {
        ADD_FAILURE() << "unexpected answer to " << request.toString().toStdString();
        return nullptr;
    }
    response.release();
    return std::unique_ptr<Answer>(typed);
}

// The number of data-sync events the client got from mark on, counted once
// a ping has come back after them: the server writes a connection's frames
// in order, so whatever it sent that client before the ping is in.
inline int dataSyncsSince(Client *client, size_t mark)
{
    client->exchange(client_server_protocol::PingRequest(777000, 0, 0));
    const auto received = client->receivedSince(mark);
    return int(std::count_if(received.begin(), received.end(), [](const auto &message) {
        return dynamic_cast<const DataSyncRequiredEvent *>(message.get()) != nullptr;
    }));
}

inline UserToRoomRelation membership(World &world, qint64 userId, qint64 roomId)
{
    return world.engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(
        userId, roomId);
}

inline Room room(World &world, qint64 roomId)
{
    return world.engine()->roomEngine()->findRoomByRoomId(roomId);
}

// Stores the membership with other properties, through the engine.
inline void setMembershipProperties(World &world, qint64 userId, qint64 roomId,
                                    const UserToRoomRelationProperties &properties)
{
    world.engine()->userToRoomRelationEngine()->updateUserToRoomRelation(
        UserToRoomRelation(userId, roomId, properties));
}

// A request that sets one flag of the general room or of a membership in
// it, sent by a client with that id and value; its answer.
using FlagSend
    = std::function<std::shared_ptr<client_server_protocol::Response>(Client *, qint32, bool)>;

template<typename FlagResponse, typename FlagRequest>
FlagSend flagSender()
{
    return [](Client *client, qint32 id,
              bool value) -> std::shared_ptr<client_server_protocol::Response> {
        return client->request<FlagResponse>(FlagRequest(id, engine_test::seed::kGeneral, value));
    };
}

// One flag of Properties: the request that sets it and its accessors.
template<typename Properties>
struct FlagCase
{
    const char *name;
    FlagSend send;
    bool (Properties::*read)() const;
    void (Properties::*write)(bool);
};

} // namespace room_requests_test

namespace client_server_protocol {

// Readable refusals in failure messages.
inline void PrintTo(const ResponseError &error, std::ostream *out)
{
    *out << error.toString().toStdString();
}

} // namespace client_server_protocol
