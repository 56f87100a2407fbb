#pragma once

#include <QByteArray>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Joins a further connection to an existing user session. The session id
// is a login credential: it shows only as its length.
class InitConnectionRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::InitConnectionRequest;

    InitConnectionRequest(qint32 requestId, const QByteArray &userSessionId);

    static InitConnectionRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &userSessionId() const { return m_userSessionId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    InitConnectionRequest();

    QByteArray m_userSessionId;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&InitConnectionRequest::m_userSessionId> {
                .label = "m_userSessionId.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol
