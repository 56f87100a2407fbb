#include "UserIntercomSummary.h"

#include "prime/ToStringBuilder.h"

UserIntercomSummary::UserIntercomSummary()
    : m_isNull(true)
    , m_userId(0)
{ }

UserIntercomSummary::UserIntercomSummary(qint64 userId,
                                         const QList<qint64> &peersToReceiveAudioFrom,
                                         const QList<qint64> &peersToStreamAudioTo,
                                         const QList<qint64> &peersToReceiveCameraFrom,
                                         const QList<qint64> &peersToStreamCameraTo)
    : m_isNull(false)
    , m_userId(userId)
    , m_peersToReceiveAudioFrom(peersToReceiveAudioFrom)
    , m_peersToStreamAudioTo(peersToStreamAudioTo)
    , m_peersToReceiveCameraFrom(peersToReceiveCameraFrom)
    , m_peersToStreamCameraTo(peersToStreamCameraTo)
{ }

bool UserIntercomSummary::operator==(const UserIntercomSummary &other) const
{
    return m_isNull == other.m_isNull && m_userId == other.m_userId
        && m_peersToReceiveAudioFrom == other.m_peersToReceiveAudioFrom
        && m_peersToStreamAudioTo == other.m_peersToStreamAudioTo
        && m_peersToReceiveCameraFrom == other.m_peersToReceiveCameraFrom
        && m_peersToStreamCameraTo == other.m_peersToStreamCameraTo;
}

QString UserIntercomSummary::toString() const
{
    ToStringBuilder b(QStringLiteral("UserIntercomSummary"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_userId"), m_userId);
    b.add(QStringLiteral("m_peersToReceiveAudioFrom.toString()"),
          m_peersToReceiveAudioFrom.toString());
    b.add(QStringLiteral("m_peersToStreamAudioTo.toString()"), m_peersToStreamAudioTo.toString());
    b.add(QStringLiteral("m_peersToReceiveCameraFrom.toString()"),
          m_peersToReceiveCameraFrom.toString());
    b.add(QStringLiteral("m_peersToStreamCameraTo.toString()"), m_peersToStreamCameraTo.toString());
    return b.toString();
}
