#include "RoundTripTimeList.h"

#include <limits>

namespace {

// The times come from clients and the list may have been filled through the
// plain list operations, so sums are taken in 64 bits and the quotient is
// held inside the 16-bit range instead of being cut to its low bits: a
// jitter between extreme times would otherwise turn negative.
qint16 toInt16Saturated(qint64 value)
{
    if (value > std::numeric_limits<qint16>::max()) {
        return std::numeric_limits<qint16>::max();
    }
    if (value < std::numeric_limits<qint16>::min()) {
        return std::numeric_limits<qint16>::min();
    }
    return qint16(value);
}

} // namespace

void RoundTripTimeList::append(qint16 roundTripTimeInMillis)
{
    QList<qint16>::append(roundTripTimeInMillis);
    if (size() > MaxSize) {
        remove(0, size() - MaxSize);
    }
}

PingScore RoundTripTimeList::pingScore() const
{
    const qsizetype n = size();
    if (n == 0) {
        return PingScore(0, 0);
    }
    qint64 latencySum = 0;
    qint64 jitterSum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        latencySum += at(i);
        if (i > 0) {
            jitterSum += qAbs(qint64(at(i)) - qint64(at(i - 1)));
        }
    }
    const qint64 jitter = n == 1 ? 0 : jitterSum / qint64(n - 1);
    const qint64 latency = latencySum / qint64(n);
    return PingScore(toInt16Saturated(latency), toInt16Saturated(jitter));
}

RoundTripTimeList RoundTripTimeList::last(qsizetype count) const
{
    if (count <= 0) {
        return RoundTripTimeList();
    }
    if (count >= size()) {
        return *this;
    }
    return RoundTripTimeList(mid(size() - count));
}
