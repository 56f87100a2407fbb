#pragma once

#include "../LdapClient.h"
#include "LdapResponse.h"
#include "LdapSearchResultsImpl.h"

#include <QHash>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

namespace ldap_impl {

class LdapClientImpl : public LdapClient
{
    Q_OBJECT
public:
    // How long a connect with its TLS handshake, or a bind, may take.
    static constexpr int OperationTimeoutMillis = 10000;
    // Added to a search's own time limit before the client gives up on it.
    static constexpr int SearchGraceMillis = 10000;

    explicit LdapClientImpl(QObject *parent);
    ~LdapClientImpl() override;

    void connectToHost(const QString &host, quint16 port, bool useTls) override;
    void setCaCertificates(const QList<QSslCertificate> &caCertificates) override;
    void bind(const QString &dn, const QString &password) override;
    LdapSearchResults *search(const LdapSearchParameters &parameters) override;
    int state() const override { return m_state; }

private slots:
    void onSocketReady();
    void onSocketError(QAbstractSocket::SocketError error);
    void onSocketDisconnected();
    void onSslErrors(const QList<QSslError> &errors);
    void onReadyRead();
    void onOperationTimeout();

private:
    bool isSocketReady() const;
    qint64 nextMessageId();
    void send(const QByteArray &bytes);
    void handleResponse(const LdapResponse &response);
    // Ends the connection in the given state and fails what is still pending.
    void fail(int state);
    void setState(int state);
    void reportBindOutcome(int state);
    void failPendingSearches();
    void releaseSocket();
    void clearBuffer();

    QSslSocket *m_socket = nullptr;
    QTimer *m_operationTimer;
    int m_state = Disconnected;
    bool m_useTls = false;
    bool m_hasCaCertificates = false;
    QList<QSslCertificate> m_caCertificates;
    // Received bytes; those before m_bufferOffset are handled already.
    QByteArray m_buffer;
    qsizetype m_bufferOffset = 0;
    qint64 m_lastMessageId = 0;
    qint64 m_pendingBindId = -1;
    QHash<qint64, QPointer<LdapSearchResultsImpl>> m_searches;
};

} // namespace ldap_impl
