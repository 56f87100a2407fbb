/*
 * Maps stored numbers to attachment states and states to their names. Both directions list the
 * members by hand, so a new member needs a case in each.
 */
#include "AttachmentState.h"

#include <QDebug>

// The cases let through only numbers that belong to a member: 8 gives
// UploadFromClientToServerInProgress, while 2 lies in a gap, is logged and gives Initial. A member
// left out here would likewise read back as Initial, losing its stored state.
AttachmentState AttachmentState::fromInt(int value)
{
    switch (value) {
    case Initial:
        return Initial;
    case ChecksumCalculationOnClientSideInProgress:
        return ChecksumCalculationOnClientSideInProgress;
    case ChecksumCalculationOnClientSideFailed:
        return ChecksumCalculationOnClientSideFailed;
    case UploadFromClientToServerInProgress:
        return UploadFromClientToServerInProgress;
    case UploadFromClientToServerFailed:
        return UploadFromClientToServerFailed;
    case ChecksumVerificationOnServerSideInProgress:
        return ChecksumVerificationOnServerSideInProgress;
    case ChecksumVerificationOnServerSideMismatch:
        return ChecksumVerificationOnServerSideMismatch;
    case ChecksumVerificationOnServerSideFailed:
        return ChecksumVerificationOnServerSideFailed;
    case ReadyForDownloadFromServerToClient:
        return ReadyForDownloadFromServerToClient;
    default:
        break;
    }
    qCritical() << "Unexpected intValue:" << value;
    return Initial;
}

// The switch has no default, so a compiler that checks enum switches can point out a member
// without a name.
QString AttachmentState::name() const
{
    switch (m_value) {
    case Initial:
        return QStringLiteral("Initial");
    case ChecksumCalculationOnClientSideInProgress:
        return QStringLiteral("ChecksumCalculationOnClientSideInProgress");
    case ChecksumCalculationOnClientSideFailed:
        return QStringLiteral("ChecksumCalculationOnClientSideFailed");
    case UploadFromClientToServerInProgress:
        return QStringLiteral("UploadFromClientToServerInProgress");
    case UploadFromClientToServerFailed:
        return QStringLiteral("UploadFromClientToServerFailed");
    case ChecksumVerificationOnServerSideInProgress:
        return QStringLiteral("ChecksumVerificationOnServerSideInProgress");
    case ChecksumVerificationOnServerSideMismatch:
        return QStringLiteral("ChecksumVerificationOnServerSideMismatch");
    case ChecksumVerificationOnServerSideFailed:
        return QStringLiteral("ChecksumVerificationOnServerSideFailed");
    case ReadyForDownloadFromServerToClient:
        return QStringLiteral("ReadyForDownloadFromServerToClient");
    }
    // A number cast straight to Value skips the check in fromInt and can end up here; a cast 3
    // would be logged and named "3".
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}
