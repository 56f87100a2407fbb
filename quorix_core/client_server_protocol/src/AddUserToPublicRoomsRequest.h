/*
 * Carries one user id and a list of room ids in a single request. The constructor stores both, and
 * fields() exposes them to the codec behind fromArgs, toArgs and toString.
 */
#pragma once

#include <QVector>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Adds one user to several public rooms, in the order given.
class AddUserToPublicRoomsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AddUserToPublicRoomsRequest;

    AddUserToPublicRoomsRequest(qint32 requestId, qint64 userId, const QVector<qint64> &roomIds);

    static AddUserToPublicRoomsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    // Refers to the list inside this message, so it must not be kept after the message is gone.
    const QVector<qint64> &roomIds() const { return m_roomIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AddUserToPublicRoomsRequest();

    qint64 m_userId = 0;
    QVector<qint64> m_roomIds;

public:
    // Reads sequentially, unlike the single-room request, which reads by index; the same choice is
    // made for the response that returns a room list.
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&AddUserToPublicRoomsRequest::m_userId> {"m_userId"},
            Field<&AddUserToPublicRoomsRequest::m_roomIds> {"m_roomIds"},
        };
    }
};

} // namespace client_server_protocol
