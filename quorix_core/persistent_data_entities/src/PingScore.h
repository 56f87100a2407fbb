#pragma once

#include <QString>
#include <QtGlobal>

// The mean round-trip time of a session and the mean change between two
// successive round trips, both in milliseconds.
class PingScore
{
public:
    PingScore(qint16 latencyInMillis, qint16 jitterInMillis);

    qint16 latencyInMillis() const { return m_latencyInMillis; }
    qint16 jitterInMillis() const { return m_jitterInMillis; }

    bool operator==(const PingScore &other) const = default;

    QString toString() const;

private:
    qint16 m_latencyInMillis;
    qint16 m_jitterInMillis;
};
