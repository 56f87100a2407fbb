#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// An aiosmtpd server run by Debian's python3 on a free loopback port, with a
// server certificate from a test CA that start() adds to the process's CA
// set. Everything it records arrives as JSON events.
class SmtpTestServer
{
public:
    enum class Mode { StartTls, Smtps, Plain };

    SmtpTestServer();
    ~SmtpTestServer();

    // False (with the reason reported to the running test) when the peer
    // cannot be started.
    // An untrusted server's CA is not added, so its certificate fails.
    bool start(Mode mode, const QStringList &extraArguments = QStringList(), bool trusted = true);
    void stop();

    quint16 port() const { return m_port; }
    static QString userName() { return QStringLiteral("mailer"); }
    static QString password() { return QStringLiteral("secret"); }

    // Serves the event loop until count events of that kind have come.
    bool waitForEvents(const QString &kind, int count, int timeoutMillis = 30000);
    QList<QJsonObject> events(const QString &kind);
    // The raw content of the n-th received mail.
    QByteArray mailContent(int n);

private:
    void readEvents();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QByteArray m_pending;
    QList<QJsonObject> m_events;
};
