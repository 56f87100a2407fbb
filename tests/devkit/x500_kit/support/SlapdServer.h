#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private directory server for tests: Debian's slapd with its own
// configuration, test CA and database in a temporary directory, listening on
// free loopback ports in clear and over TLS. Entries are loaded with the
// ldap-utils programs as the directory's administrator.
class SlapdServer
{
public:
    SlapdServer();
    ~SlapdServer();
    SlapdServer(const SlapdServer &) = delete;
    SlapdServer &operator=(const SlapdServer &) = delete;

    // Whether slapd and ldap-utils are installed.
    static bool isAvailable();

    // Makes the certificates and the configuration (once), then starts slapd
    // and waits until both ports accept connections. Starting again after
    // stop() keeps the ports and the database.
    bool start(QString *error);
    // Kills slapd by its process id and waits for its end.
    void stop();
    bool isRunning() const;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }
    quint16 tlsPort() const { return m_tlsPort; }
    QString baseDn() const { return QStringLiteral("dc=quorix,dc=test"); }
    QString usersDn() const { return QStringLiteral("ou=people,dc=quorix,dc=test"); }
    QString adminDn() const { return QStringLiteral("cn=admin,dc=quorix,dc=test"); }
    QString adminPassword() const { return QStringLiteral("admin-secret"); }
    QString caCertificatePath() const;
    QList<QSslCertificate> caCertificates() const;

    // ldapadd, ldapmodify and ldapdelete with the administrator's bind.
    bool add(const QByteArray &ldif, QString *error = nullptr);
    bool modify(const QByteArray &ldif, QString *error = nullptr);
    bool remove(const QString &dn, QString *error = nullptr);
    // An inetOrgPerson under usersDn() named by uid, with the given password
    // (none when empty) and extra LDIF lines.
    bool addUser(const QString &uid, const QString &password, const QByteArray &extraLdif = {},
                 QString *error = nullptr);
    QString userDn(const QString &uid) const;

private:
    bool prepare(QString *error);
    bool runTool(const QString &program, const QStringList &arguments, const QByteArray &input,
                 QString *error);
    QString path(const QString &name) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
    bool m_prepared = false;
};
