#include <gtest/gtest.h>

#include "DirectoryServerOptionsRequest.h"
#include "DirectoryServerOptionsResponse.h"
#include "MessageRows.h"
#include "PushNotificationOptionsRequest.h"
#include "PushNotificationOptionsResponse.h"
#include "ServerSslOptionsRequest.h"
#include "ServerSslOptionsResponse.h"
#include "SetDirectoryServerOptionsRequest.h"
#include "SetPushNotificationOptionsRequest.h"
#include "SetServerSslOptionsRequest.h"
#include "SetSmtpServerOptionsRequest.h"
#include "SmtpServerOptionsRequest.h"
#include "SmtpServerOptionsResponse.h"
#include "TestPushNotificationRequest.h"

using namespace client_server_protocol;
using namespace message_rows;

namespace {

const QString kNoError
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");
const QString kAbc
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=abc]");

const QString kMailPassword = QStringLiteral("Mk1-mail-Zq8!");
const QString kPrivateKey = QStringLiteral("Mk2-KEY-MIIEvQIBADANBg");
const QString kKeyPassword = QStringLiteral("Mk3-keypass-Wx4");
const QString kAdminPassword = QStringLiteral("Mk4-admin-Rt6");

SmtpServerOptions smtp()
{
    return {QStringLiteral("smtp.example.org"),
            587,
            QStringLiteral("mailer"),
            kMailPassword,
            QStringLiteral("noreply@example.org"),
            QStringLiteral("Server"),
            false,
            true};
}

ServerSslOptions ssl()
{
    return {true, QStringLiteral("-----BEGIN CERTIFICATE-----"), kPrivateKey, kKeyPassword};
}

DirectoryServerOptions directory()
{
    return {true,
            HostPort(QStringLiteral("ldap.example.org"), 636),
            true,
            QStringLiteral("cn=admin"),
            kAdminPassword,
            QStringLiteral("ou=people"),
            QStringLiteral("uid"),
            false,
            60000,
            DirectoryFieldMapping::defaultMapping()};
}

QString noError(const char *name, int requestId)
{
    return QStringLiteral("%1[requestId()=%2, %3]")
        .arg(QLatin1String(name))
        .arg(requestId)
        .arg(kNoError);
}

TEST(ServerSettingsMessagesTest, GoldenRows)
{
    const QByteArray smtpItem = blobItem(smtp().toByteArray());
    const QByteArray sslItem = blobItem(ssl().toByteArray());
    const QByteArray directoryItem = blobItem(directory().toByteArray());
    checkGolden({
        golden(SmtpServerOptionsRequest(1), "5001 06 01000000",
               QStringLiteral("SmtpServerOptionsRequest[requestId()=1]")),
        golden(
            SmtpServerOptionsResponse(1, ResponseError(), smtp()),
            hexBytes("5101 06 01000000 18 00000000") + smtpItem,
            QStringLiteral("SmtpServerOptionsResponse[requestId()=1, %1, m_smtpServerOptions=%2]")
                .arg(kNoError, smtp().toString())),
        golden(SetSmtpServerOptionsRequest(2, smtp()), hexBytes("5201 06 02000000") + smtpItem,
               QStringLiteral("SetSmtpServerOptionsRequest[requestId()=2, m_smtpServerOptions=%1]")
                   .arg(smtp().toString())),
        golden(SetSmtpServerOptionsResponse(2, ResponseError()), "5301 06 02000000 18 00000000",
               noError("SetSmtpServerOptionsResponse", 2)),
        golden(PushNotificationOptionsRequest(3), "4901 06 03000000",
               QStringLiteral("PushNotificationOptionsRequest[requestId()=3]")),
        // The error item holds a serialized error, and the options still read.
        golden(PushNotificationOptionsResponse(3, ResponseError(QStringLiteral("abc")),
                                               PushNotificationOptions(true)),
               "4a01 06 03000000 18 0a000000 0201 1a 03000000 616263 18 02000000 01 01",
               QStringLiteral("PushNotificationOptionsResponse[requestId()=3, %1, "
                              "m_pushNotificationOptions=%2]")
                   .arg(kAbc, PushNotificationOptions(true).toString())),
        golden(SetPushNotificationOptionsRequest(4, PushNotificationOptions(false)),
               "4b01 06 04000000 18 02000000 01 00",
               QStringLiteral("SetPushNotificationOptionsRequest[requestId()=4, "
                              "m_pushNotificationOptions=%1]")
                   .arg(PushNotificationOptions(false).toString())),
        golden(SetPushNotificationOptionsResponse(4, ResponseError()),
               "4c01 06 04000000 18 00000000", noError("SetPushNotificationOptionsResponse", 4)),
        golden(TestPushNotificationRequest(5, 1), "4e01 06 05000000 06 01000000",
               QStringLiteral("TestPushNotificationRequest[isNull=false, requestId=5, "
                              "target=AllUsers]")),
        golden(TestPushNotificationResponse(5, ResponseError()), "4f01 06 05000000 18 00000000",
               noError("TestPushNotificationResponse", 5)),
        golden(ServerSslOptionsRequest(6), "4401 06 06000000",
               QStringLiteral("ServerSslOptionsRequest[requestId()=6]")),
        golden(ServerSslOptionsResponse(6, ResponseError(), ssl()),
               hexBytes("4501 06 06000000 18 00000000") + sslItem,
               QStringLiteral("ServerSslOptionsResponse[requestId()=6, %1, m_serverSslOptions=%2]")
                   .arg(kNoError, ssl().toString())),
        golden(SetServerSslOptionsRequest(7, ssl(), true),
               hexBytes("4601 06 07000000") + sslItem + hexBytes("01 01"),
               QStringLiteral("SetServerSslOptionsRequest[requestId()=7, m_serverSslOptions=%1, "
                              "m_changePrivateKeyPassword=true]")
                   .arg(ssl().toString())),
        golden(SetServerSslOptionsResponse(7, ResponseError(QStringLiteral("abc"))),
               "4701 06 07000000 18 0a000000 0201 1a 03000000 616263",
               QStringLiteral("SetServerSslOptionsResponse[requestId()=7, %1]").arg(kAbc)),
        golden(DirectoryServerOptionsRequest(8), "3f01 06 08000000",
               QStringLiteral("DirectoryServerOptionsRequest[requestId()=8]")),
        golden(DirectoryServerOptionsResponse(8, ResponseError(), directory()),
               hexBytes("4001 06 08000000 18 00000000") + directoryItem,
               QStringLiteral("DirectoryServerOptionsResponse[requestId()=8, %1, "
                              "m_directoryServerOptions=%2]")
                   .arg(kNoError, directory().toString())),
        golden(SetDirectoryServerOptionsRequest(9, directory(), false),
               hexBytes("4101 06 09000000") + directoryItem + hexBytes("01 00"),
               QStringLiteral("SetDirectoryServerOptionsRequest[requestId()=9, "
                              "m_directoryServerOptions=%1, m_changeAdminPassword=false]")
                   .arg(directory().toString())),
        golden(SetDirectoryServerOptionsResponse(9, ResponseError()),
               "4201 06 09000000 18 00000000", noError("SetDirectoryServerOptionsResponse", 9)),
    });
}

TEST(ServerSettingsMessagesTest, TargetsUnreadableRecordsAndMissingFlags)
{
    const QByteArray sslItem = blobItem(ssl().toByteArray());
    checkDepartures({
        {"target 0",
         &decodeWithDecoder,
         "4e01 06 05000000 06 00000000",
         QStringLiteral(
             "TestPushNotificationRequest[isNull=false, requestId=5, target=SenderOnly]"),
         {}},
        {"target 5",
         &decodeWithDecoder,
         "4e01 06 05000000 06 05000000",
         QStringLiteral("TestPushNotificationRequest[isNull=false, requestId=5, target=Unknown]"),
         {}},
        {"target missing",
         &decodeWithDecoder,
         "4e01 06 05000000",
         {},
         {R"(Wrong args: "ArgList[Int32:5]")",
          "Cannot create TestPushNotificationRequest from QByteArray"}},
        {"certificate settings without the flag",
         &decodeWithDecoder,
         hexBytes("4601 06 07000000") + sslItem,
         {},
         {QStringLiteral(R"(Wrong args: "ArgList[Int32:7, ByteArray[hidden:%1]]")")
              .arg(4 + sslItem.size() - 5),
          "Cannot create SetServerSslOptionsRequest from QByteArray"}},
        {"empty directory settings",
         &decodeWithDecoder,
         "4101 06 09000000 18 00000000 01 01",
         QStringLiteral("SetDirectoryServerOptionsRequest[requestId()=9, "
                        "m_directoryServerOptions=%1, m_changeAdminPassword=true]")
             .arg(DirectoryServerOptions().toString()),
         {}},
        {"mail settings of the wrong items",
         &decodeWithDecoder,
         "5201 06 02000000 18 05000000 06 01000000",
         QStringLiteral("SetSmtpServerOptionsRequest[requestId()=2, m_smtpServerOptions=%1]")
             .arg(SmtpServerOptions().toString()),
         {R"("Cannot read QString by index 0")"}},
        {"mail settings that are no list",
         &decodeWithDecoder,
         "5101 06 01000000 18 00000000 18 01000000 ff",
         QStringLiteral("SmtpServerOptionsResponse[requestId()=1, %1, m_smtpServerOptions=%2]")
             .arg(kNoError, SmtpServerOptions().toString()),
         {R"("Cannot create ArgList from QByteArray")"}},
    });
}

TEST(ServerSettingsMessagesTest, NullTargetRequestStillPrintsItsPairs)
{
    LogCapture log;
    const TestPushNotificationRequest null = TestPushNotificationRequest::fromArgs(ArgList());
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.target(), 0);
    EXPECT_EQ(null.toString(),
              QStringLiteral("TestPushNotificationRequest[isNull=true, requestId=0, "
                             "target=SenderOnly]"));
    const TestPushNotificationRequest five
        = TestPushNotificationRequest::fromArgs(TestPushNotificationRequest(5, 5).toArgs());
    EXPECT_EQ(five.toArgs().toByteArray(),
              TestPushNotificationRequest(5, 5).toArgs().toByteArray());
    EXPECT_EQ(SetServerSslOptionsRequest::fromArgs(ArgList()).toString(),
              QStringLiteral("SetServerSslOptionsRequest[requestId()=0, m_serverSslOptions=%1, "
                             "m_changePrivateKeyPassword=false]")
                  .arg(ServerSslOptions().toString()));
}

// The records hide their secrets in their own texts; the messages keep it so
// and keep the record items out of the logs of failed reads.
TEST(ServerSettingsMessagesTest, SecretsOfTheRecordsNeverShow)
{
    checkSecretsHidden(SmtpServerOptionsResponse(1, ResponseError(), smtp()), {kMailPassword});
    checkSecretsHidden(SetSmtpServerOptionsRequest(2, smtp()), {kMailPassword});
    checkSecretsHidden(ServerSslOptionsResponse(3, ResponseError(), ssl()),
                       {kPrivateKey, kKeyPassword});
    checkSecretsHidden(SetServerSslOptionsRequest(4, ssl(), true), {kPrivateKey, kKeyPassword});
    checkSecretsHidden(DirectoryServerOptionsResponse(5, ResponseError(), directory()),
                       {kAdminPassword});
    checkSecretsHidden(SetDirectoryServerOptionsRequest(6, directory(), true), {kAdminPassword});
}

} // namespace
