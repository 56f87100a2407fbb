/*
 * Creates and finds the one attachment store of a server. The store is a direct child of the
 * server object under a fixed object name, so no global variable is needed and the store is
 * destroyed with its server. For a given server, create must run before instance can return
 * anything.
 */
#include "AttachmentFileStorage.h"

#include <QDebug>

#include "impl/AttachmentFileStorageImpl.h"

using attachment_file_storage_impl::AttachmentFileStorageImpl;

namespace {

AttachmentFileStorageImpl *findStorage(QObject *server)
{
    if (!server) {
        return nullptr;
    }
    return server->findChild<AttachmentFileStorageImpl *>(
        AttachmentFileStorageImpl::kInstanceObjectName, Qt::FindDirectChildrenOnly);
}

} // namespace

AttachmentFileStorage::AttachmentFileStorage(QObject *parent)
    : QObject(parent)
{ }

AttachmentFileStorage *AttachmentFileStorage::create(const QString &attachmentsDirPath,
                                                     Engine *engine,
                                                     TcpConnectionPool *tcpConnectionPool,
                                                     const UserSessionLookup *userSessions,
                                                     QObject *server)
{
    // A second call for the same server keeps the first store and ignores the new arguments.
    if (AttachmentFileStorageImpl *existing = findStorage(server)) {
        qCritical() << "AttachmentFileStorage already created";
        return existing;
    }
    auto *storage = new AttachmentFileStorageImpl(attachmentsDirPath, engine, tcpConnectionPool,
                                                  userSessions, server);
    // findStorage searches by this name; without it instance would find nothing and create would
    // build a second store.
    storage->setObjectName(AttachmentFileStorageImpl::kInstanceObjectName);
    return storage;
}

AttachmentFileStorage *AttachmentFileStorage::instance(QObject *server)
{
    AttachmentFileStorageImpl *storage = findStorage(server);
    if (!storage) {
        qCritical() << "AttachmentFileStorage not created for the server";
    }
    return storage;
}
