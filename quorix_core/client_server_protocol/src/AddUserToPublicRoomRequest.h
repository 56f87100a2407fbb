/*
 * Pairs a request holding a user id and a room id with a response that holds just a request id and
 * an error. Both classes describe themselves through kTraits and fields(), from which the macro in
 * the .cpp builds the conversions.
 */
#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Adds a user to a public room with default membership settings.
class AddUserToPublicRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AddUserToPublicRoomRequest;

    // User first, then room, the reverse of AcceptInviteRequest, which takes the room first. The
    // compiler cannot catch a swap: (5, 12, 7) puts user 12 into room 7.
    AddUserToPublicRoomRequest(qint32 requestId, qint64 userId, qint64 roomId);

    static AddUserToPublicRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    // Leaves both ids at 0 from the initializers below, so no field is ever uninitialized.
    AddUserToPublicRoomRequest();

    qint64 m_userId = 0;
    qint64 m_roomId = 0;

public:
    // The null requestIdLabel is spelled out; leaving it off would select the default of
    // MessageTraits, as AcceptCallRequest does.
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&AddUserToPublicRoomRequest::m_userId> {"m_userId"},
            Field<&AddUserToPublicRoomRequest::m_roomId> {"m_roomId"},
        };
    }
};

class AddUserToPublicRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AddUserToPublicRoomResponse;

    AddUserToPublicRoomResponse(qint32 requestId, const ResponseError &error);

    static AddUserToPublicRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AddUserToPublicRoomResponse();

public:
    // The helper takes just the reading mode, so the remaining traits are decided in one place for
    // the responses that use it.
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
