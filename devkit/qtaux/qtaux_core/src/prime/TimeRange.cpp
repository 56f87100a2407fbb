/*
 * Formats a range's two ends as English text in UTC, whatever the machine's own language and time
 * zone.
 */
#include "TimeRange.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace {

QString utcText(qint64 utcMillis)
{
    // A fixed locale keeps the month names English; it is built once and shared by later calls.
    static const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
    return kEnglish.toString(QDateTime::fromMSecsSinceEpoch(utcMillis, QTimeZone::utc()),
                             QStringLiteral("MMM d, yyyy HH:mm:ss"));
}

} // namespace

TimeRange::TimeRange()
    : m_isNull(true)
    , m_startUtcMillis(0)
    , m_endUtcMillis(0)
{ }

TimeRange::TimeRange(qint64 startUtcMillis, qint64 endUtcMillis)
    : m_isNull(false)
    , m_startUtcMillis(startUtcMillis)
    , m_endUtcMillis(endUtcMillis)
{ }

QString TimeRange::toString() const
{
    return utcText(m_startUtcMillis) + QStringLiteral(" - ") + utcText(m_endUtcMillis);
}
