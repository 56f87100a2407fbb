#pragma once

#include <QString>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Changes an account's password; both passwords show only their lengths.
class SetUserPasswordRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserPasswordRequest;

    SetUserPasswordRequest(qint32 requestId, qint64 userId, const QString &currentPassword,
                           const QString &newPassword);

    static SetUserPasswordRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const QString &currentPassword() const { return m_currentPassword; }
    const QString &newPassword() const { return m_newPassword; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserPasswordRequest();

    qint64 m_userId = 0;
    QString m_currentPassword;
    QString m_newPassword;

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
            Field<&SetUserPasswordRequest::m_userId> {"m_userId"},
            Field<&SetUserPasswordRequest::m_currentPassword> {
                .label = "m_currentPassword.length()", .print = Print::Size, .sensitive = true},
            Field<&SetUserPasswordRequest::m_newPassword> {
                .label = "m_newPassword.length()", .print = Print::Size, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol
