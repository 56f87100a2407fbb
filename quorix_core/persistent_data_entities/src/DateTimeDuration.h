#pragma once

#include <QByteArray>
#include <QString>

// A meeting's start and length. Its byte form is 16 raw little-endian bytes,
// or nothing at all for the null value.
class DateTimeDuration
{
public:
    DateTimeDuration() = default;
    DateTimeDuration(qint64 dateTimeUtcMillis, qint64 durationMillis);

    bool isNull() const { return m_isNull; }
    qint64 dateTimeUtcMillis() const { return m_dateTimeUtcMillis; }
    qint64 durationMillis() const { return m_durationMillis; }

    bool operator==(const DateTimeDuration &other) const;
    bool operator!=(const DateTimeDuration &other) const { return !(*this == other); }

    static DateTimeDuration fromByteArray(const QByteArray &serializedForm);
    QByteArray toByteArray() const;
    QString toDebugString() const;

private:
    bool m_isNull = true;
    qint64 m_dateTimeUtcMillis = 0;
    qint64 m_durationMillis = 0;
};
