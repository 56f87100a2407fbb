/*
 * Carries two instants and a null flag as a plain value; the order of the ends is not checked.
 */
#pragma once

#include <QString>

// A span of time in UTC milliseconds.
class TimeRange
{
public:
    TimeRange();
    TimeRange(qint64 startUtcMillis, qint64 endUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 startUtcMillis() const { return m_startUtcMillis; }
    qint64 endUtcMillis() const { return m_endUtcMillis; }

    // "Mar 5, 2025 09:07:03 - Mar 6, 2025 00:00:00" (UTC).
    QString toString() const;

    bool operator==(const TimeRange &other) const = default;

private:
    // Takes part in equality, so TimeRange() differs from TimeRange(0, 0).
    bool m_isNull;
    qint64 m_startUtcMillis;
    qint64 m_endUtcMillis;
};
