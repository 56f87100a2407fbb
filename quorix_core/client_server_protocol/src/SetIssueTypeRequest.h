#pragma once

#include "IssueType.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Changes an issue's type. Its text always lists the fields, also when null.
class SetIssueTypeRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetIssueTypeRequest;

    SetIssueTypeRequest(qint32 requestId, qint64 textMessageId, const IssueType &issueType);

    static SetIssueTypeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    IssueType issueType() const { return m_issueType; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetIssueTypeRequest();

    qint64 m_textMessageId = -1;
    IssueType m_issueType;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetIssueTypeRequest::m_textMessageId> {"m_textMessageId"},
            Field<&SetIssueTypeRequest::m_issueType> {"m_issueType.name()", Print::Name},
        };
    }
};

class SetIssueTypeResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetIssueTypeResponse;

    SetIssueTypeResponse(qint32 requestId, const ResponseError &error);

    static SetIssueTypeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetIssueTypeResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
