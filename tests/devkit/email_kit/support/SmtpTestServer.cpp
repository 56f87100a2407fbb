/*
 * Runs a Python SMTP server script as a child process and exposes what it reports. start() makes
 * fresh certificates, adds the CA to the default TLS configuration if asked, and launches the
 * script until it announces "ready". The script writes one JSON object per line to its standard
 * output; readEvents() collects them, and events() and mailContent() look only at what has been
 * collected so far. waitForEvents() is therefore the call that lets new events come in. The events
 * outlive stop() and are cleared when start() launches a process.
 */
#include "SmtpTestServer.h"

#include "LoopbackPort.h"
#include "WaitUntil.h"

#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

bool runOpenssl(const QStringList &arguments)
{
    QProcess openssl;
    // Error output is merged into standard output so that the failure message below can show it.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // Covers a missing program, a run of over 60 seconds and a non-zero exit. ADD_FAILURE()
    // records the failure but doesn't leave the function, so false tells the caller to stop.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        ADD_FAILURE() << "openssl failed: " << openssl.readAll().toStdString();
        return false;
    }
    return true;
}

// A test CA and a server certificate it signs for 127.0.0.1 and localhost.
bool makeCertificates(const QString &dir)
{
    const QString ca = dir + QStringLiteral("/ca");
    const QString server = dir + QStringLiteral("/server");
    QFile ext(dir + QStringLiteral("/ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    // Clients connect by address, so the IP entry is the one their host name check needs.
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
              "basicConstraints=CA:FALSE\n"
              "extendedKeyUsage=serverAuth\n");
    ext.close();
    // The order matters: the last step signs the server's request with the CA key, so it needs the
    // files of the first two, and && stops at the first failure. The keys are written without a
    // passphrase, since nobody is there to type one.
    return runOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                       "-nodes", "-keyout", ca + ".key", "-out", ca + ".pem", "-days", "2", "-subj",
                       "/CN=Mail Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                       "-addext", "keyUsage=critical,keyCertSign,cRLSign"})
        && runOpenssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                       "-keyout", server + ".key", "-out", server + ".csr", "-subj",
                       "/CN=127.0.0.1"})
        && runOpenssl({"x509", "-req", "-in", server + ".csr", "-CA", ca + ".pem", "-CAkey",
                       ca + ".key", "-CAcreateserial", "-out", server + ".pem", "-days", "2",
                       "-extfile", dir + "/ext.cnf"});
}

// Changes the default for the whole process, and nothing takes the CA out again. It is appended,
// so the CAs already present keep working. Sockets that copied the default earlier aren't
// affected.
void trustCa(const QString &caPath)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(caPath);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = configuration.caCertificates();
    cas.append(certificates);
    configuration.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace

SmtpTestServer::SmtpTestServer() = default;

// The body runs before the members are destroyed, so the script can end while its certificate
// directory still exists.
SmtpTestServer::~SmtpTestServer()
{
    stop();
}

bool SmtpTestServer::start(Mode mode, const QStringList &extraArguments, bool trusted)
{
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid() || !makeCertificates(m_dir->path())) {
        ADD_FAILURE() << "cannot make the test certificates";
        return false;
    }
    if (trusted)
        trustCa(m_dir->filePath(QStringLiteral("ca.pem")));
    const char *modeName = mode == Mode::StartTls ? "starttls"
        : mode == Mode::Smtps                     ? "smtps"
                                                  : "plain";
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freeLoopbackPort();
        // Events and half a line from a failed attempt must not be mixed with those of the next
        // process.
        m_events.clear();
        m_pending.clear();
        m_process = std::make_unique<QProcess>();
        // The script's errors go to the test's own error output, which leaves standard output to
        // the JSON lines.
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput,
                         [this] { readEvents(); });
        QStringList arguments {QStringLiteral(SMTP_TEST_SERVER_SCRIPT),
                               "--port",
                               QString::number(m_port),
                               "--cert",
                               m_dir->filePath("server.pem"),
                               "--key",
                               m_dir->filePath("server.key"),
                               "--mode",
                               modeName,
                               "--user",
                               userName(),
                               "--password",
                               password()};
        arguments += extraArguments;
        m_process->start(QStringLiteral("/usr/bin/python3"), arguments);
        // Another port wouldn't help if the interpreter can't be launched, so this returns without
        // a retry.
        if (!m_process->waitForStarted(30000)) {
            ADD_FAILURE() << "cannot start /usr/bin/python3";
            return false;
        }
        if (waitForEvents(QStringLiteral("ready"), 1, 30000))
            return true;
        // Most likely the port was taken between the probe and the bind.
        stop();
    }
    ADD_FAILURE() << "the SMTP test server did not start";
    return false;
}

void SmtpTestServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // Closing standard input gives the script 5 seconds to end by itself before it is killed.
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    // Comes last because waiting for the end can still deliver output to readEvents(), which uses
    // the process.
    m_process.reset();
}

void SmtpTestServer::readEvents()
{
    // Output arrives in arbitrary pieces, so an unfinished line stays in m_pending until its '\n'
    // comes. After {"event":"re nothing is added; once ady"} and a line end follow, one event is.
    // Lines that aren't a JSON object are dropped.
    m_pending.append(m_process->readAllStandardOutput());
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject())
            m_events.append(document.object());
    }
}

// The count covers all events since the process was launched, not just new ones: waiting for one
// mail returns at once if one is already there. A script that has ended also ends the wait, which
// spares the full timeout, so the count is checked again afterwards to tell the two cases apart.
bool SmtpTestServer::waitForEvents(const QString &kind, int count, int timeoutMillis)
{
    return waitUntil(
               [&] {
                   // Picks up output that the ended process left behind before the events are
                   // counted.
                   if (m_process && m_process->state() == QProcess::NotRunning)
                       readEvents();
                   return events(kind).size() >= count
                       || (m_process && m_process->state() == QProcess::NotRunning);
               },
               timeoutMillis)
        && events(kind).size() >= count;
}

QList<QJsonObject> SmtpTestServer::events(const QString &kind)
{
    QList<QJsonObject> result;
    for (const QJsonObject &event : m_events) {
        if (event.value("event").toString() == kind)
            result.append(event);
    }
    return result;
}

// Counts from 0 in the order of arrival and gives an empty array if that mail hasn't been read
// yet. A negative index isn't caught.
QByteArray SmtpTestServer::mailContent(int n)
{
    const QList<QJsonObject> mails = events(QStringLiteral("mail"));
    if (n >= mails.size())
        return QByteArray();
    return QByteArray::fromBase64(mails.at(n).value("content").toString().toLatin1());
}
