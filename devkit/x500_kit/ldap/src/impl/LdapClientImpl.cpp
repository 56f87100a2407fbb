/*
 * Runs LDAP over one QSslSocket, driven by socket and timer signals. connectToHost() opens the
 * connection and onSocketReady() makes it usable; bind() and search() then number and send
 * requests. onReadyRead() cuts responses out of m_buffer, and handleResponse() matches them by
 * message id against m_pendingBindId and m_searches. Errors and closes end in fail(), which resets
 * this shared state. Slots on the emitted signals may call back into the client, so state is
 * updated before a signal goes out.
 */
#include "LdapClientImpl.h"

#include "LdapMessageCodec.h"

#include <QLoggingCategory>
#include <QSslConfiguration>

namespace ldap_impl {

namespace {
Q_LOGGING_CATEGORY(lcLdap, "ldap")

constexpr qint64 MaxMessageId = 0x7fffffff;
} // namespace

LdapClientImpl::LdapClientImpl(QObject *parent)
    : LdapClient(parent)
    , m_operationTimer(new QTimer(this))
{
    // Connect and bind can share this timer: a bind needs a ready socket, and onSocketReady() has
    // stopped the timer by then.
    m_operationTimer->setSingleShot(true);
    connect(m_operationTimer, &QTimer::timeout, this, &LdapClientImpl::onOperationTimeout);
}

LdapClientImpl::~LdapClientImpl()
{
    // Nobody may hear of the end of a client that is going away.
    releaseSocket();
}

void LdapClientImpl::setCaCertificates(const QList<QSslCertificate> &caCertificates)
{
    m_caCertificates = caCertificates;
    // Sets an empty list apart from none given: an empty list still replaces the default CA set.
    // Either takes effect at the next connectToHost().
    m_hasCaCertificates = true;
}

void LdapClientImpl::connectToHost(const QString &host, quint16 port, bool useTls)
{
    // The old socket goes first, so that slots run by the signals below find no connection to
    // write to.
    releaseSocket();
    failPendingSearches();
    clearBuffer();
    m_pendingBindId = -1;
    if (m_state != Disconnected) {
        setState(Disconnected);
    }
    m_useTls = useTls;
    m_socket = new QSslSocket(this);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &LdapClientImpl::onSocketError);
    connect(m_socket, &QAbstractSocket::disconnected, this, &LdapClientImpl::onSocketDisconnected);
    connect(m_socket, &QIODevice::readyRead, this, &LdapClientImpl::onReadyRead);
    m_operationTimer->start(OperationTimeoutMillis);
    if (useTls) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        if (m_hasCaCertificates) {
            configuration.setCaCertificates(m_caCertificates);
        }
        // Does not rely on the mode in the default configuration, which an application can change.
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_socket->setSslConfiguration(configuration);
        // Over TLS the client becomes ready only after the handshake, so no bind can send a
        // password before it.
        connect(m_socket, &QSslSocket::encrypted, this, &LdapClientImpl::onSocketReady);
        connect(m_socket, &QSslSocket::sslErrors, this, &LdapClientImpl::onSslErrors);
        m_socket->connectToHostEncrypted(host, port);
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, &LdapClientImpl::onSocketReady);
        m_socket->connectToHost(host, port);
    }
}

void LdapClientImpl::bind(const QString &dn, const QString &password)
{
    if (!isSocketReady()) {
        qCWarning(lcLdap) << "LDAP bind without a connection, DN:" << dn;
        return;
    }
    if (password.isEmpty()) {
        // Deferred so that a caller binding from its stateChanged slot is
        // not re-entered.
        m_pendingBindId = -1;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isSocketReady() && m_pendingBindId < 0) {
                    reportBindOutcome(BindRefused);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    // Replaces the id of a bind still unanswered, whose late response then matches nothing.
    m_pendingBindId = nextMessageId();
    send(LdapMessageCodec::bindRequest(m_pendingBindId, dn, password.toUtf8()));
    m_operationTimer->start(OperationTimeoutMillis);
}

LdapSearchResults *LdapClientImpl::search(const LdapSearchParameters &parameters)
{
    auto *results = new LdapSearchResultsImpl(this);
    if (!isSocketReady()) {
        // Queued, so that the caller holds the pointer and can connect to its signal first; with
        // results as the context, the call is dropped if they are deleted before.
        QMetaObject::invokeMethod(
            results,
            [results] { results->finish(LdapSearchResults::ConnectionFailure, -1, QString()); },
            Qt::QueuedConnection);
        return results;
    }
    const qint64 id = nextMessageId();
    m_searches.insert(id, results);
    send(LdapMessageCodec::searchRequest(id, parameters));
    if (parameters.timeLimitSeconds() > 0) {
        // A limit of 5 seconds waits 15000 ms, which leaves the server time to report the limit
        // itself. The qint64 product cannot overflow, and the cap below fits it to the timer.
        const qint64 millis = qint64(parameters.timeLimitSeconds()) * 1000 + SearchGraceMillis;
        QTimer::singleShot(std::min<qint64>(millis, 0x7fffffff), results, [this, id] {
            // Null when the search has ended already or its results were deleted.
            const QPointer<LdapSearchResultsImpl> pending = m_searches.take(id);
            if (pending) {
                qCWarning(lcLdap) << "LDAP search timed out, message id" << id;
                pending->finish(LdapSearchResults::ConnectionFailure, -1, QString());
            }
        });
    }
    return results;
}

void LdapClientImpl::onSocketReady()
{
    m_operationTimer->stop();
    setState(Connected);
}

void LdapClientImpl::onSocketError(QAbstractSocket::SocketError error)
{
    if (!m_socket) {
        return;
    }
    // A peer closing a ready connection is an ordinary end; a close while connecting or in the
    // handshake counts as an error.
    if (error == QAbstractSocket::RemoteHostClosedError && isSocketReady()) {
        fail(Disconnected);
        return;
    }
    qCWarning(lcLdap) << "LDAP connection error:" << m_socket->errorString();
    fail(ConnectionError);
}

void LdapClientImpl::onSocketDisconnected()
{
    if (m_socket) {
        fail(m_state == ConnectionError ? ConnectionError : Disconnected);
    }
}

void LdapClientImpl::onSslErrors(const QList<QSslError> &errors)
{
    // Never ignored: the handshake fails and errorOccurred follows.
    for (const QSslError &error : errors) {
        qCWarning(lcLdap) << "LDAP TLS error:" << error.errorString();
    }
}

void LdapClientImpl::onReadyRead()
{
    if (!m_socket) {
        return;
    }
    m_buffer.append(m_socket->readAll());
    // Messages are decoded where they lie; the handled ones are dropped
    // once per read, not by moving the rest after each message.
    while (m_socket) {
        qint64 size = 0;
        const LdapMessageCodec::TakeResult taken = LdapMessageCodec::frameMessage(
            QByteArrayView(m_buffer).sliced(m_bufferOffset), &size);
        // A partial message stays in the buffer until the next read completes it.
        if (taken == LdapMessageCodec::TakeResult::NeedMore) {
            break;
        }
        LdapResponse response;
        if (taken == LdapMessageCodec::TakeResult::Invalid
            || !LdapMessageCodec::decodeResponse(m_buffer, m_bufferOffset, size, &response)) {
            qCWarning(lcLdap) << "LDAP protocol error: malformed message from the server";
            fail(ConnectionError);
            return;
        }
        // Advanced before the response is handled: added afterwards, the old size would spoil an
        // offset that clearBuffer() had just reset.
        m_bufferOffset += size;
        // What the response leads to may reconnect or fail the client, which
        // empties the buffer; the offset goes with it.
        handleResponse(response);
    }
    m_buffer.remove(0, m_bufferOffset);
    m_bufferOffset = 0;
}

void LdapClientImpl::clearBuffer()
{
    m_buffer.clear();
    m_bufferOffset = 0;
}

void LdapClientImpl::onOperationTimeout()
{
    qCWarning(lcLdap) << "LDAP operation timed out";
    fail(ConnectionError);
}

bool LdapClientImpl::isSocketReady() const
{
    // After a refused bind the connection stays open, so another bind or search may use it.
    return m_socket && (m_state == Connected || m_state == Bound || m_state == BindRefused);
}

qint64 LdapClientImpl::nextMessageId()
{
    // After 2147483647 comes 1, as 0 is kept for unsolicited messages. The count goes on across
    // reconnects, so a timer left from an old search does not meet a new search's id before the
    // numbers wrap.
    m_lastMessageId = m_lastMessageId >= MaxMessageId ? 1 : m_lastMessageId + 1;
    return m_lastMessageId;
}

void LdapClientImpl::send(const QByteArray &bytes)
{
    // Needs a socket; bind() and search() check isSocketReady() first.
    m_socket->write(bytes);
}

void LdapClientImpl::handleResponse(const LdapResponse &response)
{
    switch (response.type) {
    case LdapResponse::BindResponse:
        // With no bind pending the id is -1, which matches no response, as the codec rejects
        // negative ids.
        if (response.messageId != m_pendingBindId) {
            return;
        }
        // Reset, and the timer stopped, before the signal: a slot that binds again sets both anew.
        m_pendingBindId = -1;
        m_operationTimer->stop();
        reportBindOutcome(response.resultCode == 0 ? Bound : BindRefused);
        return;
    case LdapResponse::SearchResultEntry: {
        const QPointer<LdapSearchResultsImpl> results = m_searches.value(response.messageId);
        if (results) {
            results->addEntry(response.entry);
        }
        return;
    }
    case LdapResponse::SearchResultDone: {
        // Removed before finish(), so that neither the search's timer nor fail() can end it a
        // second time.
        const QPointer<LdapSearchResultsImpl> results = m_searches.take(response.messageId);
        if (results) {
            results->finish(response.resultCode == 0 ? LdapSearchResults::Success
                                                     : LdapSearchResults::ResultError,
                            response.resultCode, response.diagnosticMessage);
        }
        return;
    }
    case LdapResponse::ExtendedResponse:
        if (response.messageId == 0) {
            // An unsolicited notice: the server is about to close.
            qCWarning(lcLdap) << "LDAP server notice of disconnection:"
                              << response.diagnosticMessage;
            fail(Disconnected);
        }
        return;
    case LdapResponse::SearchResultReference:
    case LdapResponse::Other:
        return;
    }
}

void LdapClientImpl::fail(int state)
{
    // Searches finish before the client's own state changes. Their slots still read the old
    // state(), but isSocketReady() is already false because the socket is gone.
    releaseSocket();
    clearBuffer();
    m_pendingBindId = -1;
    m_operationTimer->stop();
    failPendingSearches();
    setState(state);
}

void LdapClientImpl::setState(int state)
{
    if (m_state == state) {
        return;
    }
    m_state = state;
    emit stateChanged();
}

void LdapClientImpl::reportBindOutcome(int state)
{
    // Every bind is answered by a signal, even one that ends in the state the
    // client was already in, so that a caller binding again hears back.
    m_state = state;
    emit stateChanged();
}

void LdapClientImpl::failPendingSearches()
{
    // Works on a copy, since slots run by finish() may start searches and change m_searches; a
    // QPointer turns null if such a slot deletes other results.
    const QList<QPointer<LdapSearchResultsImpl>> pending = m_searches.values();
    m_searches.clear();
    for (const QPointer<LdapSearchResultsImpl> &results : pending) {
        if (results) {
            results->finish(LdapSearchResults::ConnectionFailure, -1, QString());
        }
    }
}

void LdapClientImpl::releaseSocket()
{
    if (!m_socket) {
        return;
    }
    QSslSocket *socket = m_socket;
    m_socket = nullptr;
    // Cut off before abort(), which can itself emit disconnected(). Deletion is deferred because
    // this may run inside one of the socket's own signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace ldap_impl
