#pragma once

#include <QVector>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The sharing user sets who may control its screen in a room from now on.
class SetRemoteControlEnabledRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetRemoteControlEnabledRequest;

    SetRemoteControlEnabledRequest(qint32 requestId, qint64 roomId,
                                   const QVector<qint64> &enabledUserIds);

    static SetRemoteControlEnabledRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const QVector<qint64> &enabledUserIds() const { return m_enabledUserIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetRemoteControlEnabledRequest();

    qint64 m_roomId = -1;
    QVector<qint64> m_enabledUserIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .nullLabel = "isNull()",
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SetRemoteControlEnabledRequest;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_enabledUserIds> {"m_enabledUserIds"},
        };
    }
};

class SetRemoteControlEnabledResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetRemoteControlEnabledResponse;

    SetRemoteControlEnabledResponse(qint32 requestId, const ResponseError &error);

    static SetRemoteControlEnabledResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetRemoteControlEnabledResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
