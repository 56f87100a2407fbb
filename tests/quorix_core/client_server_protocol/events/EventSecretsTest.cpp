/*
 * Sends messages filled with marker secrets through the writer, the decoder and the debug text.
 * secretCases pairs a message with the spellings under which its secret could be recognised; the
 * test then serialises it, damages the bytes in several ways and decodes the results under a
 * LogCapture. A message that still reads is searched through its text, and the log lines are
 * searched whether the read worked or not.
 */
#include <gtest/gtest.h>

#include "../MessageChecks.h"
#include "EventTestSupport.h"
#include "LogCapture.h"
#include "impl/MessageRegistry.h"

using namespace client_server_protocol;
using namespace event_tests;

namespace {

// Steps by 7 modulo 256, which repeats no value within 32 bytes, so a stretch of them is easy to
// recognise. From 0xc3 it gives c3, ca, d1 and so on, and the run from 0x91 shares no byte value
// with it.
QByteArray markerBytes(char first)
{
    QByteArray bytes(32, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(first + 7 * i);
    }
    return bytes;
}

struct SecretCase
{
    const char *name;
    // Shared, because the elements of the list must be copyable and a unique_ptr would prevent
    // that.
    std::shared_ptr<NetworkMessage> message;
    QStringList forms;
};

QList<SecretCase> secretCases()
{
    const QByteArray sessionId = markerBytes(char(0xc3));
    const QByteArray key = markerBytes(char(0x91));
    const QString token = QStringLiteral("VoIP-Marker-Token-7Qz");
    const QString directoryPassword = QStringLiteral("Dir-Marker-Pw-4Kq");
    const QString sslKey = QStringLiteral("Ssl-Marker-Key-9Wx");
    const QString sslPassword = QStringLiteral("Ssl-Marker-Pw-2Lm");
    const QString smtpPassword = QStringLiteral("Smtp-Marker-Pw-6Rt");
    using message_checks::secretForms;

    QList<SecretCase> cases;
    cases.append({"session id",
                  std::shared_ptr<NetworkMessage>(
                      new LoginResponse(3, LoginResponseStatus::Success, sessionId, 4, true)),
                  secretForms(sessionId)});
    cases.append({"device token",
                  std::shared_ptr<NetworkMessage>(new SetVoIPDeviceTokenRequest(3, token)),
                  secretForms(token)});
    cases.append(
        {"push key",
         std::shared_ptr<NetworkMessage>(new SetPushNotificationEncryptionKeyRequest(3, key)),
         secretForms(key)});
    cases.append({"directory password",
                  std::shared_ptr<NetworkMessage>(new DirectoryServerOptionsChangedEvent(
                      DirectoryServerOptions(true, HostPort(QStringLiteral("ldap.example"), 636),
                                             true, QStringLiteral("cn=admin"), directoryPassword,
                                             QStringLiteral("ou=people"), QStringLiteral("uid"),
                                             true, 60000, DirectoryFieldMapping()))),
                  secretForms(directoryPassword)});
    // Two secrets travel in this message, so the forms of both are joined and searched for
    // together.
    cases.append({"certificate key and password",
                  std::shared_ptr<NetworkMessage>(new ServerSslOptionsChangedEvent(
                      ServerSslOptions(true, QStringLiteral("PEM"), sslKey, sslPassword))),
                  secretForms(sslKey) + secretForms(sslPassword)});
    cases.append(
        {"mail password",
         std::shared_ptr<NetworkMessage>(new SmtpServerOptionsChangedEvent(SmtpServerOptions(
             QStringLiteral("smtp.example"), 465, QStringLiteral("mailer"), smtpPassword,
             QStringLiteral("a@b.c"), QStringLiteral("Server"), true, false))),
         secretForms(smtpPassword)});
    return cases;
}

// Neither the debug text nor any line logged while reading the message, or
// any cut or retagged form of it, shows a secret.
TEST(EventSecretsTest, NoSecretInTextsOrLogs)
{
    for (const SecretCase &c : secretCases()) {
        SCOPED_TRACE(c.name);
        // With no forms to look for, the checks below would pass without testing anything.
        ASSERT_FALSE(c.forms.isEmpty());
        const QByteArray bytes = c.message->toByteArray();
        message_checks::expectNoSecret(c.message->toString(), c.forms);

        QList<QByteArray> frames {bytes};
        for (const message_checks::Variant &variant : message_checks::brokenVariants(bytes)) {
            frames.append(variant.bytes);
        }
        // The secret stays while the items around it fail to read.
        QByteArray requestIdAsInt64 = bytes;
        if (c.message->isRequest() || c.message->isResponse()) {
            // Byte 2 is the tag of the first item, directly behind the two-byte message type. The
            // other bytes stay as they were.
            requestIdAsInt64[2] = char(ArgList::ValueType::UInt32);
            frames.append(requestIdAsInt64);
        }
        int failures = 0;
        for (const QByteArray &frame : frames) {
            // A fresh capture per frame, opened before decoding. The lines are fetched after
            // toString, so what that logs is searched too.
            LogCapture log;
            const MessagePtr read = decode(frame);
            failures += read ? 0 : 1;
            if (read) {
                message_checks::expectNoSecret(read->toString(), c.forms);
            }
            for (const QString &line : log.messages()) {
                message_checks::expectNoSecret(line, c.forms);
            }
        }
        // At least one frame must fail to read, or the log lines of a failed read would have gone
        // unchecked.
        EXPECT_GT(failures, 0);
    }
}

} // namespace
