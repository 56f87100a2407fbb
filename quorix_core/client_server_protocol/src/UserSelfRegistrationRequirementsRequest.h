#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks whether people may create their own accounts and whether they must
// verify their e-mail address first. Answered before any login.
class UserSelfRegistrationRequirementsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserSelfRegistrationRequirementsRequest;

    explicit UserSelfRegistrationRequirementsRequest(qint32 requestId);

    static UserSelfRegistrationRequirementsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSelfRegistrationRequirementsRequest();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields() { return std::tuple<>(); }
};

// The two sign-up requirements. It has no error item.
class UserSelfRegistrationRequirementsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserSelfRegistrationRequirementsResponse;

    UserSelfRegistrationRequirementsResponse(qint32 requestId, bool isUserSelfRegistrationEnabled,
                                             bool isEmailVerificationRequired);

    static UserSelfRegistrationRequirementsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    bool isUserSelfRegistrationEnabled() const { return m_isUserSelfRegistrationEnabled; }
    bool isEmailVerificationRequired() const { return m_isEmailVerificationRequired; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSelfRegistrationRequirementsResponse();

    bool m_isUserSelfRegistrationEnabled = false;
    bool m_isEmailVerificationRequired = false;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .printsError = false,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UserSelfRegistrationRequirementsResponse::m_isUserSelfRegistrationEnabled> {
                "m_isUserSelfRegistrationEnabled"},
            Field<&UserSelfRegistrationRequirementsResponse::m_isEmailVerificationRequired> {
                "m_isEmailVerificationRequired"},
        };
    }
};

} // namespace client_server_protocol
