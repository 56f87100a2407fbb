#pragma once

#include <QString>

#include "ClientType.h"
#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Logs a client in. The password never shows, the push token only as its
// length.
class LoginRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::LoginRequest;

    LoginRequest(qint32 requestId, const QString &userName, const QString &password,
                 ClientType clientType, const QString &clientDeviceToken,
                 bool isClientSignedByProductionCertificate);

    static LoginRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    ClientType clientType() const { return m_clientType; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    bool isClientSignedByProductionCertificate() const
    {
        return m_isClientSignedByProductionCertificate;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    LoginRequest();

    QString m_userName;
    QString m_password;
    ClientType m_clientType;
    QString m_clientDeviceToken;
    bool m_isClientSignedByProductionCertificate = false;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&LoginRequest::m_userName> {"m_userName"},
            Field<&LoginRequest::m_password> {
                .label = "m_password", .print = Print::None, .sensitive = true},
            Field<&LoginRequest::m_clientType> {.label = "m_clientType.name()",
                                                .print = Print::Name,
                                                .presence = whenCountAtLeast(5)},
            Field<&LoginRequest::m_clientDeviceToken> {.label = "m_clientDeviceToken.size()",
                                                       .print = Print::Size,
                                                       .presence = whenCountAtLeast(5),
                                                       .sensitive = true},
            Field<&LoginRequest::m_isClientSignedByProductionCertificate> {
                .label = "m_isClientSignedByProductionCertificate",
                .presence = whenCountAtLeast(6)},
        };
    }
};

} // namespace client_server_protocol
