/*
 * Sums measured durations per key in a hash that owns one heap record for each key, made at the
 * key's first measurement.
 */
#include "ElapsedTimeTotal.h"

#include <algorithm>

ElapsedTimeTotal::ElapsedTimeTotal(qint32 key)
    : m_key(key)
{ }

void ElapsedTimeTotal::add(qint64 nanos)
{
    ++m_count;
    m_totalNanos += nanos;
}

qint64 ElapsedTimeTotal::millis() const
{
    return m_totalNanos / 1000000;
}

void addElapsedTime(ElapsedTimeTotals &totals, qint32 key, qint64 nanos)
{
    // For a new key the lookup inserts a null pointer; the reference lets the record be stored
    // without a second lookup.
    ElapsedTimeTotal *&record = totals[key];
    if (!record) {
        record = new ElapsedTimeTotal(key);
    }
    record->add(nanos);
}

// The pointers still belong to totals and dangle once it is cleared.
QList<ElapsedTimeTotal *> sortedValues(const ElapsedTimeTotals &totals)
{
    QList<ElapsedTimeTotal *> values = totals.values();
    std::stable_sort(values.begin(), values.end(),
                     [](const ElapsedTimeTotal *a, const ElapsedTimeTotal *b) {
                         return a->totalNanos() > b->totalNanos();
                     });
    return values;
}

void deleteAllValues(ElapsedTimeTotals &totals)
{
    qDeleteAll(totals);
    totals.clear();
}

void deleteAllValuesAndRelease(ElapsedTimeTotals &totals)
{
    deleteAllValues(totals);
    totals.squeeze();
}
