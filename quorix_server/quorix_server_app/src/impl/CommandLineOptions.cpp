#include "impl/CommandLineOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHostAddress>

namespace quorix_server_app_impl {

namespace {

const QString kListen = QStringLiteral("listen");
const QString kStorageDir = QStringLiteral("storage-dir");
const QString kCreateAdmin = QStringLiteral("create-admin");
const QString kChangePassword = QStringLiteral("change-password");
const QString kUserName = QStringLiteral("username");
const QString kPassword = QStringLiteral("password");
const QString kControlServer = QStringLiteral("control-server");
const QString kIdleTimeout = QStringLiteral("idle-timeout-in-sec");
const QString kWebApiSessionTimeout = QStringLiteral("web-api-session-timeout");
const QString kMobileSessionTimeout = QStringLiteral("mobile-session-timeout");
const QString kTestDataDir = QStringLiteral("test-data-dir");
const QString kWebRootDir = QStringLiteral("web-root-dir");
const QString kLogDir = QStringLiteral("log-dir");
const QString kCloud = QStringLiteral("cloud");

QString optionText(const QString &name)
{
    return QStringLiteral("--") + name;
}

bool parseHostPort(const QCommandLineParser &parser, const QString &name, HostPort *hostPort,
                   QString *errorText)
{
    const QString text = parser.value(name);
    *hostPort = HostPort::fromString(text);
    if (hostPort->isValid())
        return true;
    *errorText = QStringLiteral("The value of %1 must be HOST:PORT with a port from 1 to 65535, "
                                "not \"%2\".")
                     .arg(optionText(name), text);
    return false;
}

// What the listener binds to: an IP address literal, IPv6 in brackets or
// not.
bool isAddressLiteral(const QString &host)
{
    QString text = host;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2);
    return !QHostAddress(text).isNull();
}

// Seconds as a non-negative 32-bit number; anything else would turn into a
// surprising time-out later.
bool parseSeconds(const QCommandLineParser &parser, const QString &name, qint32 *seconds,
                  QString *errorText)
{
    if (!parser.isSet(name))
        return true;
    const QString text = parser.value(name);
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    if (!ok || value < 0 || text.startsWith(QLatin1Char('+'))) {
        *errorText = QStringLiteral("The value of %1 must be a whole number of seconds from 0 to "
                                    "2147483647, not \"%2\".")
                         .arg(optionText(name), text);
        return false;
    }
    *seconds = value;
    return true;
}

} // namespace

bool CommandLineOptions::parse(const QStringList &arguments, CommandLineOptions *options,
                               QString *errorText)
{
    QCommandLineParser parser;
    const QList<QCommandLineOption> valueOptions = {
        {kListen, QStringLiteral("Address and port to listen on."), QStringLiteral("HOST:PORT")},
        {kStorageDir, QStringLiteral("Directory of the database and attachments."),
         QStringLiteral("DIR")},
        {kUserName, QStringLiteral("User of an administrator command."), QStringLiteral("NAME")},
        {kPassword, QStringLiteral("Password of an administrator command."),
         QStringLiteral("PASSWORD")},
        {kControlServer, QStringLiteral("Control service in hosting mode."),
         QStringLiteral("HOST:PORT")},
        {kIdleTimeout, QStringLiteral("Seconds without connections before quitting."),
         QStringLiteral("SECONDS")},
        {kWebApiSessionTimeout, QStringLiteral("Web session time-out."), QStringLiteral("SECONDS")},
        {kMobileSessionTimeout, QStringLiteral("Mobile session time-out."),
         QStringLiteral("SECONDS")},
        {kTestDataDir, QStringLiteral("Test data directory."), QStringLiteral("DIR")},
        {kWebRootDir, QStringLiteral("Web files directory."), QStringLiteral("DIR")},
        {kLogDir, QStringLiteral("Log file directory."), QStringLiteral("DIR")},
    };
    parser.addOptions(valueOptions);
    parser.addOption({kCreateAdmin, QStringLiteral("Create an administrator.")});
    parser.addOption({kChangePassword, QStringLiteral("Change a user's password.")});
    parser.addOption({kCloud, QStringLiteral("Hosting mode.")});

    if (!parser.parse(arguments)) {
        *errorText = parser.errorText();
        return false;
    }
    // A stray word may be a mistyped option's value, a password perhaps:
    // it is not repeated.
    if (!parser.positionalArguments().isEmpty()) {
        *errorText = QStringLiteral("Unexpected argument: every value follows its --option.");
        return false;
    }

    CommandLineOptions result;
    if (!parser.isSet(kListen)) {
        *errorText = QStringLiteral("%1 HOST:PORT is required.").arg(optionText(kListen));
        return false;
    }
    if (!parseHostPort(parser, kListen, &result.m_listenHostPort, errorText))
        return false;
    // Checked here, before anything is created: the listener takes no host
    // name, and finding that out after the whole start-up costs the work.
    if (!isAddressLiteral(result.m_listenHostPort.host())) {
        *errorText = QStringLiteral("The host of %1 must be an IP address literal, not \"%2\".")
                         .arg(optionText(kListen), result.m_listenHostPort.host());
        return false;
    }

    if (parser.isSet(kStorageDir)) {
        result.m_storageDirPath = parser.value(kStorageDir);
        if (result.m_storageDirPath.isEmpty()) {
            *errorText = QStringLiteral("%1 must not be empty.").arg(optionText(kStorageDir));
            return false;
        }
    }

    result.m_isCreateAdminRequested = parser.isSet(kCreateAdmin);
    result.m_isChangePasswordRequested = parser.isSet(kChangePassword);
    if (result.m_isCreateAdminRequested && result.m_isChangePasswordRequested) {
        *errorText = QStringLiteral("%1 and %2 cannot be given together.")
                         .arg(optionText(kCreateAdmin), optionText(kChangePassword));
        return false;
    }
    const bool isAdministratorCommand
        = result.m_isCreateAdminRequested || result.m_isChangePasswordRequested;
    if (isAdministratorCommand && !parser.isSet(kUserName)) {
        *errorText
            = QStringLiteral("%1 needs %2 NAME.")
                  .arg(optionText(result.m_isCreateAdminRequested ? kCreateAdmin : kChangePassword),
                       optionText(kUserName));
        return false;
    }
    if (!isAdministratorCommand && (parser.isSet(kUserName) || parser.isSet(kPassword))) {
        *errorText = QStringLiteral("%1 and %2 are used only with %3 or %4.")
                         .arg(optionText(kUserName), optionText(kPassword),
                              optionText(kCreateAdmin), optionText(kChangePassword));
        return false;
    }
    result.m_userName = parser.value(kUserName);
    result.m_hasPassword = parser.isSet(kPassword);
    result.m_password = parser.value(kPassword);

    result.m_isCloudModeEnabled = parser.isSet(kCloud);
    if (parser.isSet(kControlServer)
        && !parseHostPort(parser, kControlServer, &result.m_controlServerHostPort, errorText))
        return false;
    if (result.m_isCloudModeEnabled && !parser.isSet(kControlServer)) {
        *errorText = QStringLiteral("%1 needs %2 HOST:PORT.")
                         .arg(optionText(kCloud), optionText(kControlServer));
        return false;
    }

    if (!parseSeconds(parser, kIdleTimeout, &result.m_idleTimeoutInSec, errorText)
        || !parseSeconds(parser, kWebApiSessionTimeout, &result.m_webApiSessionTimeoutInSec,
                         errorText)
        || !parseSeconds(parser, kMobileSessionTimeout, &result.m_mobileSessionTimeoutInSec,
                         errorText))
        return false;

    result.m_testDataDirPath = parser.value(kTestDataDir);
    result.m_webRootDirPath = parser.value(kWebRootDir);
    result.m_logDirPath = parser.value(kLogDir);

    *options = result;
    return true;
}

} // namespace quorix_server_app_impl
