/*
 * Declares a request whose one field is the search phrase. The phrase is not checked here, so
 * whoever handles the request has to decide what an empty one means.
 */
#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Looks for users whose user name or display name holds the phrase.
class SearchUserRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SearchUserRequest;

    SearchUserRequest(qint32 requestId, const QString &searchPhrase);

    static SearchUserRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &searchPhrase() const { return m_searchPhrase; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SearchUserRequest();

    QString m_searchPhrase;

public:
    // Written out in full, not through a helper such as requestTraits, because it sets
    // requestIdLabel to null.
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    // With a single entry the tuple's type is deduced from that Field, so a second field can be
    // added without touching the return type.
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {Field<&SearchUserRequest::m_searchPhrase> {"m_searchPhrase"}};
    }
};

} // namespace client_server_protocol
