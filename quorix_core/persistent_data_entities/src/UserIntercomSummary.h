#pragma once

#include <QList>
#include <QString>

#include "IntercomPeers.h"

// In which rooms one user listens to and talks on the intercom, and in which
// rooms the user watches and streams camera video.
class UserIntercomSummary
{
public:
    UserIntercomSummary();
    UserIntercomSummary(qint64 userId, const QList<qint64> &peersToReceiveAudioFrom,
                        const QList<qint64> &peersToStreamAudioTo,
                        const QList<qint64> &peersToReceiveCameraFrom,
                        const QList<qint64> &peersToStreamCameraTo);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    const IntercomPeers &peersToReceiveAudioFrom() const { return m_peersToReceiveAudioFrom; }
    const IntercomPeers &peersToStreamAudioTo() const { return m_peersToStreamAudioTo; }
    const IntercomPeers &peersToReceiveCameraFrom() const { return m_peersToReceiveCameraFrom; }
    const IntercomPeers &peersToStreamCameraTo() const { return m_peersToStreamCameraTo; }

    bool operator==(const UserIntercomSummary &other) const;
    bool operator!=(const UserIntercomSummary &other) const { return !(*this == other); }

    QString toString() const;

private:
    bool m_isNull;
    qint64 m_userId;
    IntercomPeers m_peersToReceiveAudioFrom;
    IntercomPeers m_peersToStreamAudioTo;
    IntercomPeers m_peersToReceiveCameraFrom;
    IntercomPeers m_peersToStreamCameraTo;
};
