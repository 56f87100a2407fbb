#pragma once

#include <QString>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Checks the code a person typed against the one mailed. Answered before
// any login; the code shows only its length.
class CheckEmailAddressVerificationCodeRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::CheckEmailAddressVerificationCodeRequest;

    CheckEmailAddressVerificationCodeRequest(qint32 requestId, const QString &userName,
                                             const QString &emailAddress,
                                             const QString &verificationCode);

    static CheckEmailAddressVerificationCodeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &emailAddress() const { return m_emailAddress; }
    const QString &verificationCode() const { return m_verificationCode; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CheckEmailAddressVerificationCodeRequest();

    QString m_userName;
    QString m_emailAddress;
    QString m_verificationCode;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&CheckEmailAddressVerificationCodeRequest::m_userName> {"m_userName"},
            Field<&CheckEmailAddressVerificationCodeRequest::m_emailAddress> {"m_emailAddress"},
            Field<&CheckEmailAddressVerificationCodeRequest::m_verificationCode> {
                .label = "m_verificationCode.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

// Whether the code matched. It has no error item.
class CheckEmailAddressVerificationCodeResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::CheckEmailAddressVerificationCodeResponse;

    CheckEmailAddressVerificationCodeResponse(qint32 requestId, bool isVerificationCodeValid);

    static CheckEmailAddressVerificationCodeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    bool isVerificationCodeValid() const { return m_isVerificationCodeValid; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CheckEmailAddressVerificationCodeResponse();

    bool m_isVerificationCodeValid = false;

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
            Field<&CheckEmailAddressVerificationCodeResponse::m_isVerificationCodeValid> {
                "m_isVerificationCodeValid"},
        };
    }
};

} // namespace client_server_protocol
