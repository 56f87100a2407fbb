// Uploading a 64 MiB attachment in 1 MiB AppendAttachmentChunkRequests
// through the message processor (dispatch, session check, permission rule,
// handler, response) and the attachment file store, against plain QFile
// writes of the same chunks into the same directory, in the same run.
//
// The requests are handed to NetworkMessageProcessor::onNetworkMessage on
// the main thread with a real TcpConnection bound to a logged-in session,
// as the server core hands over what its socket threads decoded; each
// response goes back through that connection's socket thread to a loopback
// client that drops it. Decoding the frames is not part of the measure.
//
// Hashing is excluded: the attachment announces one byte more than is
// uploaded, so the last chunk never starts the checksum verification.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSharedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

#include "AppendAttachmentChunkRequest.h"
#include "AppendAttachmentChunkResponse.h"
#include "Attachment.h"
#include "AttachmentEngine.h"
#include "BenchServerCore.h"
#include "BenchSupport.h"
#include "Engine.h"
#include "NetworkMessageProcessor.h"
#include "QuorixServer.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"

using bench_support::benchFolder;
using client_server_protocol::AppendAttachmentChunkRequest;
using client_server_protocol::AppendAttachmentChunkResponse;
using client_server_protocol::NetworkMessage;

namespace {

constexpr qint64 kChunkSize = 1024 * 1024;
constexpr int kChunks = 64;
constexpr qint64 kUser = 1;
constexpr qint64 kRoom = 10;

template<typename Condition>
bool serveUntil(Condition condition)
{
    QDeadlineTimer deadline(60000);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QByteArray chunkBytes(int index)
{
    QByteArray bytes(kChunkSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = char((i * 131 + index * 17) & 0xff);
    }
    return bytes;
}

// The server core with its processor, one user who moderates one room with
// one message, and one connection of that user's session.
class UploadWorld
{
public:
    UploadWorld()
        : m_directory(benchFolder() + QStringLiteral("/attachment-upload-bench-XXXXXX"))
        , m_core(m_directory.filePath(QStringLiteral("quorix_server_database_v9.db")),
                 HostPort(QStringLiteral("127.0.0.1"), 0))
    {
        QuorixServer *server = m_core.server();
        m_processor = new NetworkMessageProcessor(server, server);
        Engine *engine = server->engine();
        engine->userEngine()->createUser(bench_support::benchUser(kUser));
        UserToRoomRelationProperties moderator;
        moderator.setIsModerator(true);
        engine->roomEngine()->createRoom(
            Room(kRoom, RoomType::Public, QStringLiteral("files"), RoomProperties(), 1000, 1000),
            UserToRoomRelationList({UserToRoomRelation(kUser, kRoom, moderator)}));
        m_textMessageId = engine->textMessageEngine()->createNewTextMessage(
            kUser, kRoom, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
            QStringLiteral("the file"), TextMessageProperties());
        connectClient();
        for (int i = 0; i < kChunks; ++i) {
            m_chunks.append(chunkBytes(i));
        }
    }

    bool isValid() const { return m_textMessageId > 0 && m_connection; }

    // A fresh attachment ready to take chunks; its id.
    qint64 newAttachment()
    {
        AttachmentEngine *attachments = m_core.server()->engine()->attachmentEngine();
        const Attachment created = attachments->createNewAttachment(
            m_textMessageId, QStringLiteral("upload.bin"), kChunkSize * kChunks + 1);
        attachments->updateAttachment(
            Attachment(created.attachmentId(), created.textMessageId(), created.roomId(),
                       AttachmentState::UploadFromClientToServerInProgress, created.fileName(),
                       created.fileSize(), QByteArray(20, 'c'), created.properties(),
                       created.createdUtcMillis(), created.lastModifiedUtcMillis()));
        return created.attachmentId();
    }

    // Every chunk through the processor; false unless each was taken.
    bool upload(qint64 attachmentId)
    {
        m_answers = 0;
        m_failures = 0;
        for (int i = 0; i < kChunks; ++i) {
            const AppendAttachmentChunkRequest request(i + 1, attachmentId, i * kChunkSize,
                                                       m_chunks[i]);
            m_processor->onNetworkMessage(request, m_connection);
        }
        // A handler may answer from the event loop rather than at once.
        return serveUntil([this] { return m_answers >= kChunks; }) && m_answers == kChunks
            && m_failures == 0;
    }

    void deleteAttachment(qint64 attachmentId)
    {
        m_core.server()->engine()->attachmentEngine()->deleteAttachment(attachmentId);
        // Lets the storage commit and the deferred deletions run.
        QCoreApplication::processEvents();
    }

    bool writePlainFile()
    {
        const QString path = m_directory.filePath(QStringLiteral("plain.bin"));
        bool ok = true;
        {
            QFile file(path);
            ok = file.open(QIODevice::WriteOnly);
            for (int i = 0; ok && i < kChunks; ++i) {
                ok = file.write(m_chunks[i]) == kChunkSize && file.flush();
            }
        }
        QFile::remove(path);
        return ok;
    }

private:
    void connectClient()
    {
        if (!m_listener.listen(QHostAddress::LocalHost, 0)) {
            return;
        }
        m_client = std::make_unique<QTcpSocket>();
        QTcpSocket *socket = m_client.get();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        socket->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
        if (!serveUntil([this] { return m_listener.hasPendingConnections(); })) {
            return;
        }
        QTcpSocket *accepted = m_listener.nextPendingConnection();
        accepted->setParent(nullptr);
        TcpConnectionPool *pool = m_core.server()->tcpConnectionPool();
        TcpConnection *created = nullptr;
        const QMetaObject::Connection watch
            = QObject::connect(pool, &TcpConnectionPool::connectionCreated,
                               [&created](TcpConnection *made) { created = made; });
        pool->add(accepted);
        QObject::disconnect(watch);
        if (!created) {
            return;
        }
        // Counted where the response leaves for the socket thread.
        QObject::connect(
            created, &TcpConnection::sendToClientWithDeletionRequested, created,
            [this](QSharedPointer<NetworkMessage> message) {
                ++m_answers;
                const auto *answer
                    = dynamic_cast<const AppendAttachmentChunkResponse *>(message.data());
                if (!answer
                    || answer->appendAttachmentChunkError() != AppendAttachmentChunkError::Ok) {
                    ++m_failures;
                }
            });
        UserSession *session = m_core.server()->userSessionPool()->createUserSession(
            kUser, UserSession::generateUserSessionId(), ClientType::Windows, QString(), QString(),
            QByteArray(), false);
        created->setUserSessionId(session->userSessionId());
        m_connection = created;
    }

    QTemporaryDir m_directory;
    server_bench_support::BenchServerCore m_core;
    NetworkMessageProcessor *m_processor = nullptr;
    QTcpServer m_listener;
    std::unique_ptr<QTcpSocket> m_client;
    QPointer<TcpConnection> m_connection;
    qint64 m_textMessageId = 0;
    QList<QByteArray> m_chunks;
    int m_answers = 0;
    int m_failures = 0;
};

void UploadThroughProcessorAgainstPlainFile(benchmark::State &state)
{
    UploadWorld world;
    if (!world.isValid()) {
        bench_support::failRun(state, "the server core could not be set up");
        return;
    }
    double processorSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const qint64 attachmentId = world.newAttachment();
        const auto start = bench_support::Clock::now();
        const bool uploaded = world.upload(attachmentId);
        const double seconds = bench_support::secondsSince(start);
        world.deleteAttachment(attachmentId);
        const auto plainStart = bench_support::Clock::now();
        const bool written = world.writePlainFile();
        plainSeconds += bench_support::secondsSince(plainStart);
        if (!uploaded || !written) {
            bench_support::failRun(state, "a chunk was refused or a write failed");
            return;
        }
        processorSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = double(state.iterations());
    const double mebibytes = double(kChunkSize * kChunks) / (1024 * 1024);
    state.counters["processor_MiB_per_s"] = mebibytes * iterations / processorSeconds;
    state.counters["plain_QFile_MiB_per_s"] = mebibytes * iterations / plainSeconds;
    // The processor's rate over the plain writes' rate.
    state.counters["ratio"] = plainSeconds / processorSeconds;
    bench_support::checkAtLeast("upload through the processor over plain writes",
                                plainSeconds / processorSeconds, 0.5);
}
BENCHMARK(UploadThroughProcessorAgainstPlainFile)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
