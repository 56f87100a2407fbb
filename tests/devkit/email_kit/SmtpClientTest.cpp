/*
 * Runs the real SmtpClient against a local SMTP server process and checks both ends of each
 * exchange. The client's end is the mailMessageSendingFinished signal, which sendAndWait()
 * collects as outcomes; the server's end is the list of events that SmtpTestServer reads from its
 * script. The two arrive independently, so a test that expects a server event first calls
 * waitForEvents(). Tests that need a refused send or a special client lifetime drive the client
 * themselves.
 */
#include "SmtpClient.h"
#include "LoopbackPort.h"
#include "SmtpTestServer.h"
#include "WaitUntil.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// The body is the only part that varies; the tests compare the addresses and the subject with what
// the server received.
MailMessage codeMail(const QString &body = QStringLiteral("Your verification code is: 0123"))
{
    return MailMessage(
        MailAddress(QStringLiteral("server@example.org"), QStringLiteral("Quorix Server")),
        {MailAddress(QStringLiteral("bob@example.org"), QStringLiteral("bob"))},
        QStringLiteral("Email Address Verification Code"), body);
}

SmtpClientConfig configFor(const SmtpTestServer &server,
                           SmtpClientConfig::ConnectionType type = SmtpClientConfig::Smtp,
                           bool allowClear = false,
                           const QString &password = SmtpTestServer::password())
{
    return SmtpClientConfig(QStringLiteral("127.0.0.1"), server.port(), SmtpTestServer::userName(),
                            password, type, allowClear);
}

// What one emission of the finished signal carried. Lists of these keep the order of emission.
struct Outcome
{
    QString tag;
    SmtpClientError error;
};

// Sends one mail and waits for its one outcome.
QList<Outcome> sendAndWait(const SmtpClientConfig &config, const QList<MailMessage> &mails)
{
    QObject parent;
    SmtpClient *client = SmtpClient::create(config, QString(), &parent);
    QList<Outcome> outcomes;
    QObject::connect(client, &SmtpClient::mailMessageSendingFinished,
                     [&](const QString &tag, SmtpClientError error) {
                         outcomes.append({tag, error});
                     });
    // All mails are handed over before the event loop runs, so with more than one the client has
    // to queue them. The tags count from "tag0" in the order of sending.
    for (qsizetype i = 0; i < mails.size(); ++i)
        EXPECT_TRUE(client->send(mails.at(i), QStringLiteral("tag%1").arg(i)));
    // Waits for at least the expected number and compares exactly only after one more round of
    // events, so a mail that reports twice is caught.
    EXPECT_TRUE(waitUntil([&] { return outcomes.size() >= mails.size(); }));
    // Nothing more follows for these mails.
    QCoreApplication::processEvents();
    EXPECT_EQ(outcomes.size(), mails.size());
    // The checks above don't stop the test, so after a timeout the list can be short. Callers
    // assert its size before they index it.
    return outcomes;
}

QByteArray bodyOf(const QByteArray &content)
{
    // Takes what follows the blank line after the headers. Both kinds of line end are removed, so
    // the base64 text is joined whichever one the stored content has.
    const QByteArray encoded
        = content.mid(content.indexOf("\r\n\r\n") + 4).replace("\r\n", "").replace("\n", "");
    return QByteArray::fromBase64(encoded);
}

} // namespace

TEST(SmtpClientTest, DeliversOverStartTlsWithEitherAuthMechanism)
{
    // With PLAIN on offer the client must use it; when the server is told to leave it out, the
    // client must fall back to LOGIN.
    for (bool excludePlain : {false, true}) {
        SCOPED_TRACE(excludePlain ? "LOGIN" : "PLAIN");
        SmtpTestServer server;
        ASSERT_TRUE(server.start(SmtpTestServer::Mode::StartTls,
                                 excludePlain ? QStringList {"--exclude-plain"} : QStringList()));
        const QList<Outcome> outcomes = sendAndWait(configFor(server), {codeMail()});
        ASSERT_EQ(outcomes.size(), 1);
        EXPECT_EQ(outcomes.at(0).tag, "tag0");
        EXPECT_EQ(outcomes.at(0).error, SmtpClientError::NoError);
        EXPECT_TRUE(outcomes.at(0).error.description().isEmpty());

        // The client's outcome can arrive before the script's output has been read, so the events
        // are waited for. The auth event is complete by then, since authentication comes before
        // the mail.
        ASSERT_TRUE(server.waitForEvents("mail", 1));
        const QList<QJsonObject> auths = server.events("auth");
        ASSERT_EQ(auths.size(), 1);
        EXPECT_EQ(auths.at(0).value("mechanism").toString(), excludePlain ? "LOGIN" : "PLAIN");
        EXPECT_TRUE(auths.at(0).value("tls").toBool());
        const QJsonObject mail = server.events("mail").at(0);
        EXPECT_TRUE(mail.value("tls").toBool());
        EXPECT_EQ(mail.value("mail_from").toString(), "server@example.org");
        EXPECT_EQ(mail.value("rcpt_tos").toArray(), QJsonArray {"bob@example.org"});
        const QByteArray content = server.mailContent(0);
        // The display name may be written with or without quotes. In both forms the address stands
        // on a folded line of its own, after a line end and one blank.
        EXPECT_TRUE(content.contains("From: \"Quorix Server\"\r\n <server@example.org>\r\n")
                    || content.contains("From: Quorix Server\r\n <server@example.org>\r\n"))
            << content.toStdString();
        EXPECT_TRUE(content.contains("To: bob\r\n <bob@example.org>\r\n"));
        EXPECT_TRUE(content.contains("Subject: Email Address Verification Code\r\n"));
        EXPECT_TRUE(content.contains("Content-Type: text/plain; charset=utf-8\r\n"));
        EXPECT_EQ(bodyOf(content), "Your verification code is: 0123");
    }
}

TEST(SmtpClientTest, SpeaksImplicitTlsForSmtps)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Mode::Smtps));
    // The TLS flag of the recorded mail shows that the connection was encrypted although no
    // STARTTLS mode was chosen on either side.
    const QList<Outcome> outcomes
        = sendAndWait(configFor(server, SmtpClientConfig::Smtps), {codeMail()});
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes.at(0).error, SmtpClientError::NoError);
    ASSERT_TRUE(server.waitForEvents("mail", 1));
    EXPECT_TRUE(server.events("mail").at(0).value("tls").toBool());
}

TEST(SmtpClientTest, QueuedMailsGoOneAfterAnotherWithTheirTags)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Mode::StartTls));
    const QList<Outcome> outcomes = sendAndWait(
        configFor(server), {codeMail("first"), codeMail("second"), codeMail("third")});
    ASSERT_EQ(outcomes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(outcomes.at(i).tag, QStringLiteral("tag%1").arg(i));
        EXPECT_EQ(outcomes.at(i).error, SmtpClientError::NoError);
    }
    // The client's signals prove the order of the outcomes, and the stored bodies prove the order
    // of delivery. Indexes 0 and 2 are the first and the last mail.
    ASSERT_TRUE(server.waitForEvents("mail", 3));
    EXPECT_EQ(bodyOf(server.mailContent(0)), "first");
    EXPECT_EQ(bodyOf(server.mailContent(2)), "third");
}

TEST(SmtpClientTest, WrongPasswordIsAnAuthErrorAndNothingIsDelivered)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Mode::StartTls));
    const QList<Outcome> outcomes = sendAndWait(
        configFor(server, SmtpClientConfig::Smtp, false, QStringLiteral("wrong")), {codeMail()});
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes.at(0).error, SmtpClientError::AuthError);
    // The auth event with a false "ok" shows that the login was really tried and turned down, and
    // that the error didn't come from an earlier step.
    ASSERT_TRUE(server.waitForEvents("auth", 1));
    EXPECT_FALSE(server.events("auth").at(0).value("ok").toBool());
    EXPECT_TRUE(server.events("mail").isEmpty());
}

TEST(SmtpClientTest, NeverAuthenticatesInClearWhenTheUpgradeIsMissing)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Mode::Plain));
    // This server offers no STARTTLS. With allowClear left false the client must give up before it
    // sends the password, and reports a connection error, not an authentication error.
    const QList<Outcome> refused = sendAndWait(configFor(server), {codeMail()});
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.at(0).error, SmtpClientError::ConnectionError);
    // These lists must be checked before the second send, which adds events to the same server
    // object.
    EXPECT_TRUE(server.events("auth").isEmpty());
    EXPECT_TRUE(server.events("mail").isEmpty());

    // Only options that allow a clear connection let it through.
    const QList<Outcome> allowed
        = sendAndWait(configFor(server, SmtpClientConfig::Smtp, true), {codeMail()});
    ASSERT_EQ(allowed.size(), 1);
    EXPECT_EQ(allowed.at(0).error, SmtpClientError::NoError);
    EXPECT_TRUE(server.waitForEvents("mail", 1));
}

TEST(SmtpClientTest, UntrustedServerCertificateEndsTheSendBeforeAuth)
{
    SmtpTestServer server;
    // The last argument keeps the new CA out of the default TLS configuration. CAs added by
    // earlier tests in this process don't help the client, because each start() makes a CA with a
    // new key.
    ASSERT_TRUE(server.start(SmtpTestServer::Mode::StartTls, {}, false));
    const QList<Outcome> outcomes = sendAndWait(configFor(server), {codeMail()});
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes.at(0).error, SmtpClientError::ConnectionError);
    EXPECT_TRUE(server.events("auth").isEmpty());
}

TEST(SmtpClientTest, ClosedPortAndSilentServerAreConnectionErrors)
{
    // Nothing is expected to listen on this port, so the connection attempt itself fails.
    const quint16 closedPort = freeLoopbackPort();
    const QList<Outcome> closed = sendAndWait(
        SmtpClientConfig(QStringLiteral("127.0.0.1"), closedPort, "u", "p"), {codeMail()});
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.at(0).error, SmtpClientError::ConnectionError);
    EXPECT_EQ(closed.at(0).error.description(), "Connection to SMTP server failed");

    // The socket listens, so the connection is made, but nothing here ever writes to it. The
    // response timeout of 300 ms is what has to end the send.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    SmtpClientConfig config(QStringLiteral("127.0.0.1"), silent.serverPort(), "u", "p");
    config.setResponseTimeoutMillis(300);
    const QList<Outcome> timedOut = sendAndWait(config, {codeMail()});
    ASSERT_EQ(timedOut.size(), 1);
    EXPECT_EQ(timedOut.at(0).error, SmtpClientError::ConnectionError);
}

TEST(SmtpClientTest, RefusesInjectionAtOnceAndStuffsTheBody)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Mode::StartTls));
    QObject parent;
    SmtpClient *client = SmtpClient::create(configFor(server), QString(), &parent);
    QStringList finished;
    QObject::connect(client, &SmtpClient::mailMessageSendingFinished,
                     [&](const QString &tag, SmtpClientError) { finished.append(tag); });
    const MailAddress sender(QStringLiteral("server@example.org"));
    // The rows put line breaks into the recipient's address, the display name and the subject; the
    // last message is empty. The first row also closes the angle bracket, to break out of the RCPT
    // command.
    const MailMessage refused[] = {
        MailMessage(sender, {MailAddress("bob@example.org>\r\nRCPT TO:<eve@example.org")}, "s",
                    "b"),
        MailMessage(sender, {MailAddress("bob@example.org", "Bob\r\nBcc: eve@example.org")}, "s",
                    "b"),
        MailMessage(sender, {MailAddress("bob@example.org")}, "s\nBcc: eve@example.org", "b"),
        MailMessage(),
    };
    // send() must return false right away, and a refused mail must not produce a finished signal
    // later.
    for (const MailMessage &message : refused)
        EXPECT_FALSE(client->send(message, "refused"));
    EXPECT_FALSE(SmtpClient::create(SmtpClientConfig(), QString(), &parent)->send(codeMail(), "x"));

    // Sent raw, the lone dot would end the mail after "line" and the rest would be read as
    // commands. The body also ends in a bare '\n', which has to survive.
    const QString body = QStringLiteral("line\r\n.\r\nMAIL FROM:<eve@example.org>\r\n.\n");
    ASSERT_TRUE(client->send(codeMail(body), "stuffed"));
    ASSERT_TRUE(waitUntil([&] { return finished.size() >= 1; }));
    // Exactly one outcome, tagged "stuffed", shows that the refused mails stayed silent.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0), "stuffed");
    ASSERT_TRUE(server.waitForEvents("mail", 1));
    // One mail event means that the server did not take the tail of the body for a second mail.
    EXPECT_EQ(server.events("mail").size(), 1);
    EXPECT_EQ(QString::fromUtf8(bodyOf(server.mailContent(0))), body);
}

TEST(SmtpClientTest, ErrorsHaveTheirValuesAndDescriptions)
{
    // The numbers are pinned, so reordering the codes or inserting one in the middle fails here.
    EXPECT_EQ(SmtpClientError(SmtpClientError::NoError).value(), 0);
    EXPECT_EQ(SmtpClientError(SmtpClientError::ConnectionError).value(), 1);
    EXPECT_EQ(SmtpClientError(SmtpClientError::AuthError).value(), 2);
    EXPECT_EQ(SmtpClientError(SmtpClientError::SmtpServerError).value(), 3);
    EXPECT_EQ(SmtpClientError(SmtpClientError::InconsistentStateError).value(), 4);
    for (auto code : {SmtpClientError::ConnectionError, SmtpClientError::AuthError,
                      SmtpClientError::SmtpServerError, SmtpClientError::InconsistentStateError})
        EXPECT_FALSE(SmtpClientError(code).description().isEmpty());
}

TEST(SmtpClientTest, ReceiverMayDestroyTheClientOnItsOutcome)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Mode::StartTls));
    // There is no parent, so the unique_ptr is the sole owner and the slot can delete the client.
    std::unique_ptr<SmtpClient> client(SmtpClient::create(configFor(server), QString(), nullptr));
    bool finished = false;
    QObject::connect(client.get(), &SmtpClient::mailMessageSendingFinished,
                     [&](const QString &, SmtpClientError error) {
                         EXPECT_EQ(error, SmtpClientError::NoError);
                         finished = true;
                         // Deletes the client while its own signal is still being emitted, so the
                         // client may not touch its members after emitting. It is the last
                         // statement because the connection goes with the client.
                         client.reset();
                     });
    ASSERT_TRUE(client->send(codeMail(), "once"));
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_FALSE(client);
    // Lets events that are still queued run, so that late work on the deleted client would show up
    // here.
    QCoreApplication::processEvents();
}
