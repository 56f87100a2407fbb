/*
 * Answers a multi-room add with an error plus the ids of the rooms that were joined. The list is
 * the one field of its own; request id and error belong to Response.
 */
#pragma once

#include <QVector>

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The rooms a user was added to; an error answer carries an empty list.
class AddUserToPublicRoomsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AddUserToPublicRoomsResponse;

    // Stores the list beside whatever error is passed, without comparing the two. Keeping the list
    // empty on an error is up to the caller, and the shorter constructor does it by itself.
    AddUserToPublicRoomsResponse(qint32 requestId, const ResponseError &error,
                                 const QVector<qint64> &userAddedToRoomIds);
    AddUserToPublicRoomsResponse(qint32 requestId, const ResponseError &error);

    static AddUserToPublicRoomsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QVector<qint64> &userAddedToRoomIds() const { return m_userAddedToRoomIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AddUserToPublicRoomsResponse();

    QVector<qint64> m_userAddedToRoomIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&AddUserToPublicRoomsResponse::m_userAddedToRoomIds> {"m_userAddedToRoomIds"},
        };
    }
};

} // namespace client_server_protocol
