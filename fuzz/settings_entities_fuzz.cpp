// Every settings and session decoder on arbitrary bytes. Property: decoding
// never crashes, and a decoded value written and read again writes the same
// bytes, so that a stored blob settles after one normalisation.

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "PushNotificationOptions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerProperty.h"
#include "ServerSslOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "UserSessionSettings.h"
#include "UserSessionSnapshotProperties.h"
#include "WebApiAccessTokens.h"

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &) { }

template<typename Record>
void checkStable(const QByteArray &input)
{
    const QByteArray once = Record::fromByteArray(input).toByteArray();
    const QByteArray twice = Record::fromByteArray(once).toByteArray();
    if (once != twice) {
        std::abort();
    }
}

void checkServerProperty(ServerPropertyType type, const QByteArray &input)
{
    const ServerProperty property = ServerProperty::fromTypeAndData(type, input);
    if (type != ServerPropertyType::Undefined && (property.isNull() || property.type() != type)) {
        std::abort();
    }
    if (ServerProperty::fromTypeAndData(type, property.data()) != property) {
        std::abort();
    }
    // The debug text runs the converter of the property's own type; the
    // converters of other types never look at the data.
    property.toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(&silence), true);
    Q_UNUSED(installed);

    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    checkStable<PushNotificationOptions>(input);
    checkStable<ServerSslOptions>(input);
    checkStable<SmtpServerOptions>(input);
    checkStable<UserSelfRegistrationOptions>(input);
    checkStable<SelfSignedSslCertificateOptions>(input);
    checkStable<DirectoryServerOptions>(input);
    checkStable<DirectoryFieldMapping>(input);
    checkStable<UserSessionSettings>(input);
    checkStable<UserSessionSnapshotProperties>(input);
    checkStable<WebApiAccessTokens>(input);
    checkStable<WebApiAccessToken>(input);

    for (int type = 0; type <= 12; ++type) {
        if (type != 5) {
            checkServerProperty(ServerPropertyType::fromInt(type), input);
        }
    }
    return 0;
}
