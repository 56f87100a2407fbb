/*
 * Starts the server as a child process, sends it text messages over TLS, kills it right after
 * answers arrive, and checks on the next start that the acknowledged messages are in its storage
 * directory. Servers and clients live for one round, while the KillRounds fixture keeps the
 * directory, the room id and the map of acknowledged texts for the whole test. A round logs in,
 * which compares the map with the server first, then sends, kills, records the answers and waits
 * for the exit. One more start after the last round covers the messages of that round.
 */
#include <QMap>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

#include "ClientType.h"
#include "CreatePublicRoomRequest.h"
#include "CreatePublicRoomResponse.h"
#include "CreateTextMessageRequest.h"
#include "CreateTextMessageResponse.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "LoginResponseStatus.h"
#include "ServerProcess.h"
#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "TextMessagesRequest.h"
#include "TextMessagesResponse.h"
#include "TlsTestSupport.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

using namespace server_app_test;
using namespace client_server_protocol;

namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("Kill-Test-Pass-1");

QStringList serverArguments(quint16 port, const QString &storageDirPath)
{
    return {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
            QStringLiteral("--storage-dir"), storageDirPath};
}

// A logged-in client of a child server that reads answers one at a time.
class Client
{
public:
    bool connectTo(quint16 port) { return m_tls.connectTo(port); }

    void send(const NetworkMessage &message)
    {
        // The frame around the serialised message lets the receiver cut the byte stream again;
        // flush starts writing now instead of at the next turn of the event loop.
        m_tls.socket()->write(DataFrame(message.toByteArray()).toByteArray());
        m_tls.socket()->flush();
    }

    // The next response of that class, events skipped; null when none came.
    template<typename Answer>
    std::unique_ptr<Answer> next()
    {
        std::unique_ptr<Answer> found;
        waitUntil([&] {
            m_buffer += m_tls.socket()->readAll();
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&m_buffer);
                // No complete frame yet: the partial bytes stay in m_buffer for the next try.
                // Frames behind a found answer stay there as well, so of several answers read in
                // one go the next call gets the second.
                if (frame.isNull())
                    return false;
                std::unique_ptr<NetworkMessage> message(
                    NetworkMessage::createFromByteArray(frame.data()));
                // Matching is by class alone. A message of another class is destroyed here, so
                // calls must ask for classes in the order the answers come.
                if (auto *typed = dynamic_cast<Answer *>(message.get())) {
                    // typed points to the object message owns, so message gives it up before found
                    // takes it.
                    message.release();
                    found.reset(typed);
                    return true;
                }
            }
        });
        return found;
    }

    bool login()
    {
        send(LoginRequest(1, kAdmin, kPassword, ClientType::Windows, QString(), false));
        const auto response = next<LoginResponse>();
        return response && response->status().value() == LoginResponseStatus::Success;
    }

private:
    server_core_test::TlsClient m_tls;
    QByteArray m_buffer;
};

// A storage directory with the administrator, across server starts that end
// with a SIGKILL, and every message the server acknowledged there.
class KillRounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        m_storageDirPath = m_directory.path();
        seedStorageDir(m_storageDirPath);
        QStringList arguments = serverArguments(freeLoopbackPort(), m_storageDirPath);
        arguments << QStringLiteral("--create-admin") << QStringLiteral("--username") << kAdmin
                  << QStringLiteral("--password") << kPassword;
        // This run stores the administrator and ends on request with code 0, so the rounds start
        // from a directory no kill has touched.
        ServerProcess server;
        ASSERT_TRUE(server.start(arguments));
        ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();
        server.terminate();
        ASSERT_TRUE(server.waitForExit());
        ASSERT_EQ(server.exitCode(), 0) << server.output().toStdString();
    }

    // Starts the server on the directory, logs the administrator in and
    // checks that every message acknowledged before is there.
    bool startAndLogIn(ServerProcess *server, Client *client)
    {
        const quint16 port = freeLoopbackPort();
        if (!server->start(serverArguments(port, m_storageDirPath)) || !server->waitUntilListening()
            || !client->connectTo(port) || !client->login())
            return false;
        expectAllAcknowledgedStored(client);
        return true;
    }

    // Every message acknowledged so far is there with its text.
    void expectAllAcknowledgedStored(Client *client)
    {
        if (m_acknowledged.isEmpty())
            return;
        client->send(TextMessagesRequest(
            2, QVector<qint64>(m_acknowledged.keyBegin(), m_acknowledged.keyEnd())));
        const auto response = client->next<TextMessagesResponse>();
        ASSERT_TRUE(response);
        QMap<qint64, QString> found;
        for (const TextMessage &message : response->textMessages())
            found.insert(message.textMessageId(), message.text());
        // An id the server did not return yields an empty string from value(), which differs from
        // the recorded text and so fails too.
        for (auto it = m_acknowledged.cbegin(); it != m_acknowledged.cend(); ++it)
            EXPECT_EQ(found.value(it.key()), it.value()) << "acknowledged message " << it.key();
    }

    // Records an acknowledged id; an id handed out twice is a failure.
    void acknowledge(const CreateTextMessageResponse &response, const QString &text)
    {
        ASSERT_EQ(response.error(), ResponseError()) << response.toString().toStdString();
        const qint64 id = response.createdTextMessageId();
        // Checked before the insert, which would replace the text recorded under a repeated id.
        EXPECT_FALSE(m_acknowledged.contains(id))
            << "id " << id << " named \"" << m_acknowledged.value(id).toStdString()
            << "\" and then \"" << text.toStdString() << "\"";
        m_acknowledged.insert(id, text);
    }

    qint64 roomId(Client *client)
    {
        // The room is created once, in the first round; later rounds write to the same id, so the
        // room has to survive the kills too. 0 means that no room could be created.
        if (m_roomId == 0) {
            client->send(CreatePublicRoomRequest(3, QStringLiteral("kill rounds")));
            const auto response = client->next<CreatePublicRoomResponse>();
            if (response && response->error() == ResponseError())
                m_roomId = response->createdRoomId();
        }
        return m_roomId;
    }

    static CreateTextMessageRequest create(qint32 requestId, qint64 roomId, const QString &text)
    {
        return CreateTextMessageRequest(requestId, roomId, 0, TextMessageType::Regular,
                                        TextMarkupType::TextPlain, text, QByteArray());
    }

    QTemporaryDir m_directory;
    QString m_storageDirPath;
    qint64 m_roomId = 0;
    QMap<qint64, QString> m_acknowledged;
};

} // namespace

// The server is killed the moment it acknowledges a message: after the
// restart the message is there, and no later message gets its id.
TEST_F(KillRounds, AcknowledgedMessageSurvivesAKillRightAfterItsResponse)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ServerProcess server;
        Client client;
        ASSERT_TRUE(startAndLogIn(&server, &client)) << server.output().toStdString();
        const qint64 room = roomId(&client);
        ASSERT_GT(room, 0);
        const QString text = QStringLiteral("round %1").arg(round);
        client.send(create(10, room, text));
        const auto response = client.next<CreateTextMessageResponse>();
        // Killed before the answer is even checked: an answer sent ahead of the write to storage
        // would then show up as a lost message.
        server.kill();
        ASSERT_TRUE(response) << server.output().toStdString();
        acknowledge(*response, text);
        // The next round opens the same directory, so this process must be gone first.
        ASSERT_TRUE(server.waitForExit());
    }
    // A start checks the rounds before it, so round 19 needs this extra one.
    ServerProcess server;
    Client client;
    ASSERT_TRUE(startAndLogIn(&server, &client)) << server.output().toStdString();
}

// The same with 40 messages in flight, killed after the 20th answer: every
// answered message is stored, whatever became of the rest.
TEST_F(KillRounds, PipelinedMessagesAcknowledgedBeforeAKillAreAllStored)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ServerProcess server;
        Client client;
        ASSERT_TRUE(startAndLogIn(&server, &client)) << server.output().toStdString();
        const qint64 room = roomId(&client);
        ASSERT_GT(room, 0);
        // Keyed by request id, because answers are matched by id and not by order: id 107 in round
        // 0 is "burst 0 message 7".
        QMap<qint32, QString> texts;
        for (qint32 i = 0; i < 40; ++i) {
            texts.insert(100 + i, QStringLiteral("burst %1 message %2").arg(round).arg(i));
            client.send(create(100 + i, room, texts.value(100 + i)));
        }
        // Answers are just collected until the kill; recording them first would give the server
        // time to store more.
        std::vector<std::unique_ptr<CreateTextMessageResponse>> responses;
        for (int i = 0; i < 20; ++i) {
            responses.push_back(client.next<CreateTextMessageResponse>());
            ASSERT_TRUE(responses.back()) << server.output().toStdString();
        }
        server.kill();
        for (const auto &response : responses)
            acknowledge(*response, texts.value(response->requestId()));
        ASSERT_TRUE(server.waitForExit());
    }
    // By now 3 rounds of 20 answers, 60 messages, have to be there.
    ServerProcess server;
    Client client;
    ASSERT_TRUE(startAndLogIn(&server, &client)) << server.output().toStdString();
}
