#pragma once

#include <QByteArray>
#include <QMap>

#include "DiscussionChart.h"
#include "FlatSet.h"

// Byte forms of a discussion chart and of its two maps, all ArgList forms
// with keys and ids in ascending order.
class DiscussionChartSerializer
{
public:
    DiscussionChartSerializer() = delete;

    static QByteArray toByteArray(const DiscussionChart &chart);
    static QByteArray toByteArray(const QMap<qint64, FlatSet<qint64>> &repliesByParentId);
    static QByteArray toByteArray(const QMap<qint64, qint64> &createdUtcMillisByTextMessageId);

    static DiscussionChart fromByteArray(const QByteArray &bytes);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, FlatSet<qint64>> *out);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, qint64> *out);
};
