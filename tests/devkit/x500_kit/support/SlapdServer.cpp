/*
 * Runs slapd for tests by driving command-line programs as child processes. The first start() goes
 * through prepare(), which fills a temporary directory with certificates and slapd.conf and picks
 * two ports; start() then launches slapd, polls both ports and loads the base entries through
 * add(). stop() ends only the process, so the directory, ports and prepared flag carry over to the
 * next start(). The calls that change entries go through runTool() and need a running server,
 * since they connect to m_port.
 */
#include "SlapdServer.h"

#include "LoopbackPort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

const char SlapdProgram[] = "/usr/sbin/slapd";

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A short write counts as failure too, so a truncated file is not taken for a good one.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

bool portAccepts(quint16 port)
{
    // Each probe makes a fresh connection, closed when the socket goes out of scope, and waits at
    // most 500 ms.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(500);
}

} // namespace

SlapdServer::SlapdServer() = default;

SlapdServer::~SlapdServer()
{
    // Runs before the members are destroyed, so slapd has ended by the time m_dir removes the
    // directory it works in.
    stop();
}

bool SlapdServer::isAvailable()
{
    return QFileInfo::exists(QString::fromLatin1(SlapdProgram))
        && QFileInfo::exists(QStringLiteral("/usr/bin/ldapadd"));
}

QString SlapdServer::path(const QString &name) const
{
    return m_dir->filePath(name);
}

QString SlapdServer::caCertificatePath() const
{
    // path() dereferences m_dir, which is null until prepare() has run, hence the test here.
    return m_dir ? path(QStringLiteral("ca.crt")) : QString();
}

QList<QSslCertificate> SlapdServer::caCertificates() const
{
    return QSslCertificate::fromPath(caCertificatePath());
}

QString SlapdServer::userDn(const QString &uid) const
{
    // The two-argument arg() substitutes in one pass, so a "%2" inside uid stays as it is. For uid
    // "ann" the result is "uid=ann,ou=people,dc=quorix,dc=test".
    return QStringLiteral("uid=%1,%2").arg(uid, usersDn());
}

// Blocks until the program ends and succeeds only on a normal exit with code 0. error may be null
// and is written only on failure.
bool SlapdServer::runTool(const QString &program, const QStringList &arguments,
                          const QByteArray &input, QString *error)
{
    QProcess process;
    // Merging standard error into the output lets readAll() below carry the program's own
    // diagnostics into the error text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        if (error) {
            *error = program + QStringLiteral(" did not start");
        }
        return false;
    }
    process.write(input);
    // Sends end of file. A tool reading LDIF from standard input would otherwise wait for more
    // until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        if (error) {
            *error
                = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
        }
        return false;
    }
    return true;
}

bool SlapdServer::prepare(QString *error)
{
    // A repeated attempt after a failure gets a new directory; assigning it deletes the previous
    // one with its half-made files.
    m_dir = std::make_unique<QTemporaryDir>();
    // slapd does not create the directory of an mdb database, so it has to exist before the first
    // launch.
    if (!m_dir->isValid() || !QDir(m_dir->path()).mkdir(QStringLiteral("db"))) {
        *error = QStringLiteral("no temporary directory");
        return false;
    }
    const QString openssl = QStringLiteral("openssl");
    const QString caKey = path(QStringLiteral("ca.key"));
    const QString caCrt = path(QStringLiteral("ca.crt"));
    const QString key = path(QStringLiteral("server.key"));
    const QString csr = path(QStringLiteral("server.csr"));
    const QString crt = path(QStringLiteral("server.crt"));
    const QString ext = path(QStringLiteral("server.ext"));
    writeFile(ext,
              "basicConstraints=CA:FALSE\n"
              "keyUsage=digitalSignature,keyEncipherment\n"
              "extendedKeyUsage=serverAuth\n"
              "subjectAltName=IP:127.0.0.1\n");
    // The order matters: a self-signed CA, then the server's key and signing request, then the
    // CA's signature on that request. Each step reads files of the earlier ones, and || stops at
    // the first failure, leaving its message in error.
    if (!runTool(openssl,
                 {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out", caCrt,
                  "-days", "2", "-subj", "/CN=Directory Test CA"},
                 {}, error)
        || !runTool(openssl,
                    {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr, "-subj",
                     "/CN=127.0.0.1"},
                    {}, error)
        || !runTool(openssl,
                    {"x509", "-req", "-in", csr, "-CA", caCrt, "-CAkey", caKey, "-CAcreateserial",
                     "-out", crt, "-days", "2", "-extfile", ext},
                    {}, error)) {
        return false;
    }
    m_port = freeLoopbackPort();
    m_tlsPort = freeLoopbackPort();
    // The two listeners need different ports, and separate draws may return the same number.
    while (m_tlsPort == m_port) {
        m_tlsPort = freeLoopbackPort();
    }
    // rootdn and rootpw let the administrator bind while the database is still empty, which the
    // first add() relies on. The size limit is lifted so that searches can return more entries
    // than slapd's default allows. maxsize is in bytes: 268435456 is 256 MiB.
    const QString config
        = QStringLiteral("include /etc/ldap/schema/core.schema\n"
                         "include /etc/ldap/schema/cosine.schema\n"
                         "include /etc/ldap/schema/nis.schema\n"
                         "include /etc/ldap/schema/inetorgperson.schema\n"
                         "pidfile %1/slapd.pid\n"
                         "argsfile %1/slapd.args\n"
                         "modulepath /usr/lib/ldap\n"
                         "moduleload back_mdb\n"
                         "TLSCACertificateFile %2\n"
                         "TLSCertificateFile %3\n"
                         "TLSCertificateKeyFile %4\n"
                         "sizelimit unlimited\n"
                         "database mdb\n"
                         "maxsize 268435456\n"
                         // The database lives as long as the test; syncing
                         // it to disk on every add only makes loading slow.
                         "dbnosync\n"
                         "suffix \"%5\"\n"
                         "rootdn \"%6\"\n"
                         "rootpw %7\n"
                         "directory %1/db\n"
                         "index objectClass eq\n"
                         "index uid eq\n")
              .arg(m_dir->path(), caCrt, crt, key, baseDn(), adminDn(), adminPassword());
    if (!writeFile(path(QStringLiteral("slapd.conf")), config.toUtf8())) {
        *error = QStringLiteral("cannot write slapd.conf");
        return false;
    }
    // Set last, so that a failure above makes the next start() prepare again.
    m_prepared = true;
    return true;
}

bool SlapdServer::start(QString *error)
{
    // Gives the code below a valid target, so it can write *error without testing for null.
    QString ignored;
    if (!error) {
        error = &ignored;
    }
    if (isRunning()) {
        return true;
    }
    // Read before prepare() sets m_prepared. The base entries further down are added only on this
    // start, because the database outlives stop() and ldapadd fails on entries that exist.
    const bool firstStart = !m_prepared;
    if (firstStart && !prepare(error)) {
        return false;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // -d keeps slapd in the foreground, so that its pid is the child's.
    m_process->start(
        QString::fromLatin1(SlapdProgram),
        {"-d", "0", "-f", path(QStringLiteral("slapd.conf")), "-h",
         QStringLiteral("ldap://127.0.0.1:%1/ ldaps://127.0.0.1:%2/").arg(m_port).arg(m_tlsPort)});
    if (!m_process->waitForStarted(10000)) {
        *error = QStringLiteral("slapd did not start");
        m_process.reset();
        return false;
    }
    QDeadlineTimer deadline(30000);
    while (!(portAccepts(m_port) && portAccepts(m_tlsPort))) {
        // An slapd that exits early, for instance over its configuration, is reported at once
        // instead of after 30 seconds.
        if (m_process->state() == QProcess::NotRunning || deadline.hasExpired()) {
            m_process->waitForFinished(1000);
            *error = QStringLiteral("slapd did not listen: ")
                + QString::fromLocal8Bit(m_process->readAll());
            // Must follow readAll(), since stop() destroys the process object that holds the
            // output.
            stop();
            return false;
        }
        // Serves as the pause between polls, cut short if slapd exits. It also lets QProcess
        // notice that exit without a running event loop, which keeps state() above current.
        m_process->waitForFinished(50);
    }
    if (firstStart) {
        // The suffix entry comes before its child, as a parent must exist first; the blank line
        // separates the two records.
        const QByteArray base = QStringLiteral("dn: %1\n"
                                               "objectClass: dcObject\n"
                                               "objectClass: organization\n"
                                               "o: Quorix Test\n"
                                               "dc: quorix\n"
                                               "\n"
                                               "dn: %2\n"
                                               "objectClass: organizationalUnit\n"
                                               "ou: people\n")
                                    .arg(baseDn(), usersDn())
                                    .toUtf8();
        if (!add(base, error)) {
            stop();
            return false;
        }
    }
    return true;
}

void SlapdServer::stop()
{
    if (!m_process) {
        return;
    }
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        // Waiting for the end releases the ports and database before a later start() uses them
        // again.
        m_process->waitForFinished(10000);
    }
    m_process.reset();
}

bool SlapdServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool SlapdServer::add(const QByteArray &ldif, QString *error)
{
    // Without a file argument ldapadd reads the LDIF from standard input, which runTool()
    // supplies.
    return runTool(QStringLiteral("/usr/bin/ldapadd"),
                   {"-x", "-H", QStringLiteral("ldap://127.0.0.1:%1").arg(m_port), "-D", adminDn(),
                    "-w", adminPassword()},
                   ldif, error);
}

bool SlapdServer::modify(const QByteArray &ldif, QString *error)
{
    return runTool(QStringLiteral("/usr/bin/ldapmodify"),
                   {"-x", "-H", QStringLiteral("ldap://127.0.0.1:%1").arg(m_port), "-D", adminDn(),
                    "-w", adminPassword()},
                   ldif, error);
}

bool SlapdServer::remove(const QString &dn, QString *error)
{
    // The DN is passed as an argument, so the input is empty. Without a recursive option, an entry
    // that has children is refused.
    return runTool(QStringLiteral("/usr/bin/ldapdelete"),
                   {"-x", "-H", QStringLiteral("ldap://127.0.0.1:%1").arg(m_port), "-D", adminDn(),
                    "-w", adminPassword(), dn},
                   {}, error);
}

bool SlapdServer::addUser(const QString &uid, const QString &password, const QByteArray &extraLdif,
                          QString *error)
{
    // cn and sn are filled from uid because inetOrgPerson requires both.
    QByteArray ldif = QStringLiteral("dn: %1\n"
                                     "objectClass: inetOrgPerson\n"
                                     "uid: %2\n"
                                     "cn: %2\n"
                                     "sn: %2\n")
                          .arg(userDn(uid), uid)
                          .toUtf8();
    if (!password.isEmpty()) {
        ldif += "userPassword: " + password.toUtf8() + "\n";
    }
    // Continues the same record, so the extra lines must not begin with a blank line if they are
    // meant for this user.
    ldif += extraLdif;
    return add(ldif, error);
}
