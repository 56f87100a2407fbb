#pragma once

#include <QString>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Renames an account.
class SetUserNameRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserNameRequest;

    SetUserNameRequest(qint32 requestId, qint64 userId, const QString &userName);

    static SetUserNameRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserNameRequest();

    qint64 m_userId = 0;
    QString m_userName;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetUserNameRequest::m_userId> {"m_userId"},
            Field<&SetUserNameRequest::m_userName> {"m_userName"},
        };
    }
};

} // namespace client_server_protocol
