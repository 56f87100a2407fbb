#pragma once

#include <QByteArray>
#include <QList>

#include "Request.h"
#include "UserToImport.h"
#include "impl/MessageFields.h"
#include "impl/UserToImportSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// An import's record list in its ByteArray item.
struct UserToImportListSerializer
{
    static QByteArray toByteArray(const QList<client_server_protocol::UserToImport> &users)
    {
        return UserToImportSerializer::usersToByteArray(users);
    }
    static bool fromByteArray(const QByteArray &bytes,
                              QList<client_server_protocol::UserToImport> *users)
    {
        return UserToImportSerializer::usersFromByteArray(bytes, users);
    }
};

using UserToImportListCodec
    = SerializerCodec<QList<client_server_protocol::UserToImport>, UserToImportListSerializer>;

} // namespace client_server_protocol_impl

namespace client_server_protocol {

// Creates many accounts at once. A record that does not read fails the
// whole request; the records hold passwords, so only their number shows.
class ImportUsersRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ImportUsersRequest;

    ImportUsersRequest(qint32 requestId, const QList<UserToImport> &usersToImport);

    static ImportUsersRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QList<UserToImport> &usersToImport() const { return m_usersToImport; }

    // The record forms of an import: one record as an ArgList of seven items,
    // a list as one ByteArray item per record.
    static bool usersFromByteArray(const QByteArray &bytes, QList<UserToImport> *users);
    static QByteArray usersToByteArray(const QList<UserToImport> &users);
    static bool userFromByteArray(const QByteArray &bytes, UserToImport *user);
    static QByteArray userToByteArray(const UserToImport &user);

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ImportUsersRequest();

    QList<UserToImport> m_usersToImport;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ImportUsersRequest::m_usersToImport, UserToImportListCodec> {
                .label = "m_usersToImport.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol
