#include "UserSessionExpirer.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <limits>

#include "QuorixServerOptions.h"
#include "UserSession.h"
#include "prime/GreenTimer.h"

namespace {

// Options are seconds and may be anything up to 2^31-1; a timer interval
// past what a millisecond int holds is kept at the largest one rather than
// wrapped into a short or negative one.
constexpr qint64 kMaxTimerIntervalMillis = std::numeric_limits<qint32>::max();

qint64 clampedInterval(qint64 millis)
{
    return std::clamp<qint64>(millis, 0, kMaxTimerIntervalMillis);
}

} // namespace

UserSessionExpirer::UserSessionExpirer(UserSession *userSession, const QuorixServerOptions &options,
                                       qint64 lastActivityUtcMillis)
    : QObject(userSession)
    , m_userSession(userSession)
    , m_lastActivityUtcMillis(lastActivityUtcMillis)
    , m_timeoutInMillis(timeoutInMillisByClientType(userSession->clientType(), options))
{
    if (m_timeoutInMillis < 0) {
        return;
    }
    m_timer = new GreenTimer(this);
    m_timer->setSingleShot(true);
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_lastActivityUtcMillis;
    m_timer->setInterval(clampedInterval(m_timeoutInMillis - std::max<qint64>(elapsed, 0)));
    connect(m_timer, &GreenTimer::timeout, this, &UserSessionExpirer::onExpireTimeout);
    m_timer->start();
}

qint64 UserSessionExpirer::timeoutInMillisByClientType(ClientType clientType,
                                                       const QuorixServerOptions &options)
{
    if (clientType == ClientType::Web) {
        return qint64(options.webApiSessionTimeoutInSec()) * 1000;
    }
    if (clientType.isMobile()) {
        return qint64(options.mobileSessionTimeoutInSec()) * 1000;
    }
    return -1;
}

void UserSessionExpirer::touch()
{
    m_lastActivityUtcMillis = QDateTime::currentMSecsSinceEpoch();
    if (m_timer) {
        m_timer->setInterval(clampedInterval(m_timeoutInMillis));
        m_timer->start();
    }
}

void UserSessionExpirer::onExpireTimeout()
{
    qDebug().noquote() << "The" << m_userSession->clientType().name()
                       << "client UserSession will be deleted because it has expired by timeout.";
    m_userSession->deleteLater();
}
