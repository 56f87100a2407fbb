#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "EntityIdRange.h"
#include "EntityPageList.h"

// Entity id to last-modified time for the entities of one kind in one room,
// in ascending id order; cut into checksummed pages for delta
// synchronisation with the clients.
class EntityIdToLastModifiedMap : public QMap<qint64, qint64>
{
public:
    using QMap<qint64, qint64>::QMap;
    EntityIdToLastModifiedMap(const QMap<qint64, qint64> &other)
        : QMap<qint64, qint64>(other)
    { }

    QList<qint64> entityIds() const { return keys(); }
    // Pages of pageSize entries (at least one each), the last possibly
    // shorter, each with the SHA-1 of its raw (id, time) pairs.
    EntityPageList toEntityPageList(int pageSize) const;
    // The entries with first <= id <= last; the null flag is not consulted.
    EntityIdToLastModifiedMap subMapInRange(const EntityIdRange &range) const;
    QString toString() const;
};
