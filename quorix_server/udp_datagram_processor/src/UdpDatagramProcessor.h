#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <memory>

#include "UserIntercomSummary.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"

namespace udp_datagram_processor_impl {
class UdpDatagramProcessorThread;
}

// The UDP audio relay as the main thread sees it. It listens on the client
// port number, opens every datagram with its session's key and hands each
// audio frame to the sessions that listen to the talker, sealed with each
// receiver's own key. Every operation copies its arguments into a call that
// runs later, in order, on the relay's own thread.
class UdpDatagramProcessor : public QObject
{
public:
    explicit UdpDatagramProcessor(QObject *parent);
    ~UdpDatagramProcessor() override;

    void createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                             const QByteArray &userSessionIdHash);
    void deleteUdpConnection(const QByteArray &userSessionId);
    // The setters do nothing for a session the relay does not know.
    void setVoiceEchoEnabled(const QByteArray &userSessionId, bool isVoiceEchoEnabled);
    void setUdpCryptKey(const QByteArray &userSessionId, const QByteArray &udpCryptKey);
    void setUserIntercomSummary(const QByteArray &userSessionId,
                                const UserIntercomSummary &userIntercomSummary);
    void setUserToRoomRelationMap(const UserToRoomRelationMap &userToRoomRelationMap);
    // Binds the port on the client listener's address, or on every address
    // when that is the IPv4 or IPv6 any-address. A port that cannot be bound
    // ends the application with exit code 1.
    void restartUdpListener(const QHostAddress &listenAddress, quint16 port);

    // Returns once every call posted so far has run on the relay's thread;
    // for tests and measurements that must know the relay caught up.
    void waitForPendingCalls() const;

private:
    template<typename Call>
    void post(Call &&call);

    std::unique_ptr<udp_datagram_processor_impl::UdpDatagramProcessorThread> m_thread;
};
