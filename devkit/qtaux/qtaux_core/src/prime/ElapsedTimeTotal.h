#pragma once

#include <QHash>
#include <QList>

// The number and the summed duration of measurements of one kind of work.
class ElapsedTimeTotal
{
public:
    explicit ElapsedTimeTotal(qint32 key);

    qint32 key() const { return m_key; }
    qint64 count() const { return m_count; }
    qint64 totalNanos() const { return m_totalNanos; }

    void add(qint64 nanos);
    qint64 millis() const;

private:
    qint32 m_key;
    qint64 m_count = 0;
    qint64 m_totalNanos = 0;
};

using ElapsedTimeTotals = QHash<qint32, ElapsedTimeTotal *>;

void addElapsedTime(ElapsedTimeTotals &totals, qint32 key, qint64 nanos);
// The records, largest total first.
QList<ElapsedTimeTotal *> sortedValues(const ElapsedTimeTotals &totals);
void deleteAllValues(ElapsedTimeTotals &totals);
void deleteAllValuesAndRelease(ElapsedTimeTotals &totals);
