/*
 * Keeps a latency and jitter pair exactly as given, with no range check, and renders both as
 * labelled text for output.
 */
#include "PingScore.h"

#include "prime/ToStringBuilder.h"

PingScore::PingScore(qint16 latencyInMillis, qint16 jitterInMillis)
    : m_latencyInMillis(latencyInMillis)
    , m_jitterInMillis(jitterInMillis)
{ }

QString PingScore::toString() const
{
    ToStringBuilder b(QStringLiteral("PingScore"));
    b.add(QStringLiteral("m_latencyInMillis"), int(m_latencyInMillis));
    b.add(QStringLiteral("m_jitterInMillis"), int(m_jitterInMillis));
    return b.toString();
}
