#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "AttachmentUploadProgressEvent.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "QuorixServerOptions.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "WaitUntil.h"
#include "impl/AttachmentChecksumCalculator.h"
#include "serialization/DataFrame.h"

#include "../quorix_server_core/SessionTestSupport.h"

namespace attachment_store_test {

using client_server_protocol::AttachmentUploadProgressEvent;
using client_server_protocol::NetworkMessage;

inline QByteArray sha1(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The seeded organisation on a real database, real connections and user
// sessions, and the store under test on a real attachments directory. The
// store's owner stands in for the server object and goes first, as the
// server's children go before the engine.
class StoreWorld
{
public:
    StoreWorld()
    {
        engine_test::seed::write(m_fixture.storage());
        EXPECT_TRUE(m_fixture.finishPass());
        m_attachmentsDirPath = m_directory.path() + QStringLiteral("/attachments");
        QDir().mkpath(m_attachmentsDirPath);
        m_sessions = std::make_unique<UserSessionPool>(QuorixServerOptions(), engine(),
                                                       m_connections.pool(), nullptr);
        m_server = std::make_unique<QObject>();
        m_storage = AttachmentFileStorage::create(
            m_attachmentsDirPath, engine(), m_connections.pool(), m_sessions.get(), m_server.get());
    }

    ~StoreWorld()
    {
        m_server.reset();
        m_sessions.reset();
    }

    Engine *engine() const { return m_fixture.engine(); }
    AttachmentEngine *attachments() const { return engine()->attachmentEngine(); }
    AttachmentFileStorage *storage() const { return m_storage; }
    QObject *server() const { return m_server.get(); }
    const QString &attachmentsDirPath() const { return m_attachmentsDirPath; }
    QString directoryPath() const { return m_directory.path(); }

    // A new attachment of alice's message in the general room, announced
    // by its client with this size and checksum and being uploaded.
    qint64 createAttachment(qint64 fileSize, const QByteArray &fileChecksum = QByteArray())
    {
        const Attachment created = attachments()->createNewAttachment(
            engine_test::seed::kGeneralByAlice, QStringLiteral("report.bin"), fileSize);
        EXPECT_FALSE(created.isNull());
        attachments()->updateAttachment(
            Attachment(created.attachmentId(), created.textMessageId(), created.roomId(),
                       AttachmentState::UploadFromClientToServerInProgress, created.fileName(),
                       created.fileSize(), fileChecksum, created.properties(),
                       created.createdUtcMillis(), created.lastModifiedUtcMillis()));
        return created.attachmentId();
    }

    AttachmentState state(qint64 attachmentId) const
    {
        return attachments()->findAttachmentByAttachmentId(attachmentId).attachmentState();
    }

    // True once no checksum run of the store is left.
    bool waitForVerifications() const
    {
        return waitUntil([this] {
            return m_storage
                ->findChildren<attachment_file_storage_impl::AttachmentChecksumCalculator *>()
                .isEmpty();
        });
    }

    // A client of the user over a real socket, bound to a new session of its
    // own and past its handshake, as after a login.
    int connectClient(qint64 userId)
    {
        UserSession *session = m_sessions->createUserSession(
            userId, UserSession::generateUserSessionId(), ClientType::Windows, QString(), QString(),
            QByteArray(), false);
        const int client = m_connections.connect(session->userSessionId());
        m_connections.connection(client)->setClientProtocolVersion(21);
        return client;
    }

    // Every upload progress event the client has received so far.
    QList<AttachmentUploadProgressEvent> progressEvents(int client)
    {
        QByteArray &buffer = m_received[client];
        buffer.append(m_connections.client(client)->readAll());
        QList<AttachmentUploadProgressEvent> &events = m_progressEvents[client];
        for (DataFrame frame = DataFrame::readFrom(&buffer); !frame.isNull();
             frame = DataFrame::readFrom(&buffer)) {
            const std::unique_ptr<NetworkMessage> message(
                NetworkMessage::createFromByteArray(frame.data()));
            if (auto *event = dynamic_cast<AttachmentUploadProgressEvent *>(message.get())) {
                events.append(*event);
            }
        }
        return events;
    }

    // Waits until the client has received at least this many events.
    bool waitForProgressEvents(int client, qsizetype count)
    {
        return waitUntil([&] { return progressEvents(client).size() >= count; });
    }

private:
    engine_test::EngineFixture m_fixture;
    QTemporaryDir m_directory;
    QString m_attachmentsDirPath;
    session_test::Connections m_connections;
    std::unique_ptr<UserSessionPool> m_sessions;
    std::unique_ptr<QObject> m_server;
    AttachmentFileStorage *m_storage = nullptr;
    QHash<int, QByteArray> m_received;
    QHash<int, QList<AttachmentUploadProgressEvent>> m_progressEvents;
};

} // namespace attachment_store_test
