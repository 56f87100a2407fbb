/*
 * Declares the request for a verification code and the response to it. The request carries a user
 * name and an email address, the response an outcome code and a text. The outcome travels as an
 * ordinary field and not as the base class's error, so a receiver has to look at
 * sendEmailAddressVerificationCodeError() and not at error(). Both classes describe their layout
 * to the codec through kTraits and fields().
 */
#pragma once

#include <QString>

#include "Request.h"
#include "Response.h"
#include "SendEmailAddressVerificationCodeError.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks the server to mail a verification code to an address. Answered
// before any login.
class SendEmailAddressVerificationCodeRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SendEmailAddressVerificationCodeRequest;

    SendEmailAddressVerificationCodeRequest(qint32 requestId, const QString &userName,
                                            const QString &emailAddress);

    static SendEmailAddressVerificationCodeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &emailAddress() const { return m_emailAddress; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SendEmailAddressVerificationCodeRequest();

    QString m_userName;
    QString m_emailAddress;

public:
    // Reading is Sequential here, while the room and search messages use ByIndex; the mode is part
    // of how arguments are read back, so it should not be changed just to match them.
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    // Both entries are strings, so swapping them would compile and hand the codec the address
    // where the user name belongs.
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SendEmailAddressVerificationCodeRequest::m_userName> {"m_userName"},
            Field<&SendEmailAddressVerificationCodeRequest::m_emailAddress> {"m_emailAddress"},
        };
    }
};

// Whether the code went out, and the mail failure's details. It has no
// error item.
class SendEmailAddressVerificationCodeResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SendEmailAddressVerificationCodeResponse;

    SendEmailAddressVerificationCodeResponse(
        qint32 requestId,
        SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError,
        const QString &errorString);

    static SendEmailAddressVerificationCodeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    // This is the call that tells success from failure: NoError means that the code went out, and
    // any other value names the reason it did not.
    SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError() const
    {
        return m_sendEmailAddressVerificationCodeError;
    }
    const QString &errorString() const { return m_errorString; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SendEmailAddressVerificationCodeResponse();

    // The default constructor gives NoError, so in the empty form this code looks like success and
    // cannot alone tell an empty response from a good one.
    SendEmailAddressVerificationCodeError m_sendEmailAddressVerificationCodeError;
    QString m_errorString;

public:
    // printsError is off because the base error is NoError in each response built with the public
    // constructor, and printing it next to the real outcome could mislead a reader.
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .printsError = false,
    };
    // The outcome is printed by name, for example "TimedOut" and not 7. The first entry names its
    // Field members because it sets the print mode; the second sets just the label.
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SendEmailAddressVerificationCodeResponse::
                      m_sendEmailAddressVerificationCodeError> {
                .label = "m_sendEmailAddressVerificationCodeError.name()", .print = Print::Name},
            Field<&SendEmailAddressVerificationCodeResponse::m_errorString> {"m_errorString"},
        };
    }
};

} // namespace client_server_protocol
