#include "ImportUsersRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ImportUsersRequest::ImportUsersRequest()
    : Request(kType)
{ }

ImportUsersRequest::ImportUsersRequest(qint32 requestId, const QList<UserToImport> &usersToImport)
    : Request(kType, requestId)
    , m_usersToImport(usersToImport)
{ }

QUORIX_MESSAGE(ImportUsersRequest)

bool ImportUsersRequest::usersFromByteArray(const QByteArray &bytes, QList<UserToImport> *users)
{
    return client_server_protocol_impl::UserToImportSerializer::usersFromByteArray(bytes, users);
}

QByteArray ImportUsersRequest::usersToByteArray(const QList<UserToImport> &users)
{
    return client_server_protocol_impl::UserToImportSerializer::usersToByteArray(users);
}

bool ImportUsersRequest::userFromByteArray(const QByteArray &bytes, UserToImport *user)
{
    return client_server_protocol_impl::UserToImportSerializer::userFromByteArray(bytes, user);
}

QByteArray ImportUsersRequest::userToByteArray(const UserToImport &user)
{
    return client_server_protocol_impl::UserToImportSerializer::userToByteArray(user);
}

} // namespace client_server_protocol
