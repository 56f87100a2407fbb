#pragma once

#include <QVector>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Replaces the users assigned to an issue.
class SetIssueAssigneesRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetIssueAssigneesRequest;

    SetIssueAssigneesRequest(qint32 requestId, qint64 textMessageId,
                             const QVector<qint64> &issueAssigneesUserIds);

    static SetIssueAssigneesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    const QVector<qint64> &issueAssigneesUserIds() const { return m_issueAssigneesUserIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetIssueAssigneesRequest();

    qint64 m_textMessageId = 0;
    QVector<qint64> m_issueAssigneesUserIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetIssueAssigneesRequest::m_textMessageId> {"m_textMessageId"},
            Field<&SetIssueAssigneesRequest::m_issueAssigneesUserIds> {"m_issueAssigneesUserIds"},
        };
    }
};

class SetIssueAssigneesResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetIssueAssigneesResponse;

    SetIssueAssigneesResponse(qint32 requestId, const ResponseError &error);

    static SetIssueAssigneesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetIssueAssigneesResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
