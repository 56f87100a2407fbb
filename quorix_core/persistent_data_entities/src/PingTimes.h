#pragma once

#include <QMultiMap>
#include <QString>

#include "RoundTripTimeList.h"

// Round-trip-time lists by user id, one list per session of that user.
class PingTimes : public QMultiMap<qint64, RoundTripTimeList>
{
public:
    using QMultiMap<qint64, RoundTripTimeList>::QMultiMap;
    PingTimes() = default;

    QString toString() const;
};
