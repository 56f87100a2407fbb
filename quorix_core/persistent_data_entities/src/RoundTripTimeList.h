#pragma once

#include <QList>

#include "PingScore.h"

// The newest round-trip times of one session in milliseconds, oldest first.
class RoundTripTimeList : public QList<qint16>
{
public:
    static constexpr qsizetype MaxSize = 64;

    using QList<qint16>::QList;
    RoundTripTimeList() = default;
    RoundTripTimeList(const QList<qint16> &other)
        : QList<qint16>(other)
    { }

    // Appends the time and drops the oldest ones beyond MaxSize.
    void append(qint16 roundTripTimeInMillis);
    PingScore pingScore() const;
    using QList<qint16>::last;
    // The newest min(count, size()) times in their order; empty for count <= 0.
    RoundTripTimeList last(qsizetype count) const;
};
