#pragma once

#include "IssueStatus.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Changes an issue's status. Its text always lists the fields, also when null.
class SetIssueStatusRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetIssueStatusRequest;

    SetIssueStatusRequest(qint32 requestId, qint64 textMessageId, const IssueStatus &issueStatus);

    static SetIssueStatusRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    IssueStatus issueStatus() const { return m_issueStatus; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetIssueStatusRequest();

    qint64 m_textMessageId = -1;
    IssueStatus m_issueStatus;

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
            Field<&SetIssueStatusRequest::m_textMessageId> {"m_textMessageId"},
            Field<&SetIssueStatusRequest::m_issueStatus> {"m_issueStatus.name()", Print::Name},
        };
    }
};

class SetIssueStatusResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetIssueStatusResponse;

    SetIssueStatusResponse(qint32 requestId, const ResponseError &error);

    static SetIssueStatusResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetIssueStatusResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
