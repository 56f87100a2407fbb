/*
 * Builds, compares and serialises a meeting's start and length. The null value is written as an
 * empty array, and an array that is neither empty nor of the exact size is logged and read back as
 * null.
 */
#include "DateTimeDuration.h"

#include <QDateTime>
#include <QDebug>

#include "serialization/ByteArrayReader.h"

namespace {
// Two qint64 values of 8 bytes each.
constexpr qsizetype kSerializedFormSize = 16;
}

// Clears the null flag whatever the numbers, so (0, 0) is not equal to a default-constructed
// value.
DateTimeDuration::DateTimeDuration(qint64 dateTimeUtcMillis, qint64 durationMillis)
    : m_isNull(false)
    , m_dateTimeUtcMillis(dateTimeUtcMillis)
    , m_durationMillis(durationMillis)
{ }

bool DateTimeDuration::operator==(const DateTimeDuration &other) const
{
    return m_isNull == other.m_isNull && m_dateTimeUtcMillis == other.m_dateTimeUtcMillis
        && m_durationMillis == other.m_durationMillis;
}

DateTimeDuration DateTimeDuration::fromByteArray(const QByteArray &serializedForm)
{
    if (serializedForm.isEmpty()) {
        return DateTimeDuration();
    }
    if (serializedForm.size() != kSerializedFormSize) {
        qCritical() << "Wrong serializedForm.length()" << serializedForm.size();
        return DateTimeDuration();
    }
    ByteArrayReader reader(&serializedForm);
    // Same order as in toByteArray; swapped reads would still pass the size check and go
    // unnoticed.
    const qint64 start = reader.readInt64();
    const qint64 duration = reader.readInt64();
    return DateTimeDuration(start, duration);
}

QByteArray DateTimeDuration::toByteArray() const
{
    QByteArray bytes;
    if (m_isNull) {
        return bytes;
    }
    bytes.reserve(kSerializedFormSize);
    appendRawBytes(bytes, m_dateTimeUtcMillis);
    appendRawBytes(bytes, m_durationMillis);
    return bytes;
}

QString DateTimeDuration::toDebugString() const
{
    if (m_isNull) {
        return QStringLiteral("DateTimeDuration[Null]");
    }
    // Shown in the machine's local time zone, so the text can differ between hosts.
    const QString local
        = QDateTime::fromMSecsSinceEpoch(m_dateTimeUtcMillis).toString(Qt::TextDate);
    return QStringLiteral("DateTimeDuration[m_dateTimeUtcMillis=%1 (%2), m_durationMillis=%3]")
        .arg(m_dateTimeUtcMillis)
        .arg(local)
        .arg(m_durationMillis);
}
