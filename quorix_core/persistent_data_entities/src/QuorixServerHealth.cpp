/*
 * Fills one health sample and renders it as text. A sample is either null with all figures zero,
 * or built in one go from fifteen measured values, and no setter changes it afterwards. Nothing is
 * measured, checked or converted here, so the units in the names are a promise the caller has to
 * keep.
 */
#include "QuorixServerHealth.h"

#include "prime/ToStringBuilder.h"

// The zeros are placeholders, not readings: code that uses the figures must ask isNull first, or
// it would take an absent sample for a server with no disk, no memory and no load.
QuorixServerHealth::QuorixServerHealth()
    : m_isNull(true)
    , m_serverUptimeInMillis(0)
    , m_samplingTimestampInMillis(0)
    , m_totalDiskSpaceInBytes(0)
    , m_diskSpaceUsedByDatabaseInBytes(0)
    , m_diskSpaceUsedByAttachmentsInBytes(0)
    , m_totalRamInBytes(0)
    , m_freeRamInBytes(0)
    , m_ramUsedByCurrentProcessInBytes(0)
    , m_totalCpuUsageInPercents(0)
    , m_cpuUsageByCurrentProcessInPercents(0)
    , m_cpuUsageByMainThreadInPercents(0)
    , m_tcpDataInputInBytesPerSecond(0)
    , m_tcpDataOutputInBytesPerSecond(0)
    , m_udpDataInputInBytesPerSecond(0)
    , m_udpDataOutputInBytesPerSecond(0)
{ }

// The arguments go by position: eight qint64, then three double, then four qint32. Within such a
// run the compiler accepts swapped values, for example free RAM in place of total RAM, so a call
// must be checked against this order. Values are stored unchanged, even if they contradict each
// other.
QuorixServerHealth::QuorixServerHealth(
    qint64 serverUptimeInMillis, qint64 samplingTimestampInMillis, qint64 totalDiskSpaceInBytes,
    qint64 diskSpaceUsedByDatabaseInBytes, qint64 diskSpaceUsedByAttachmentsInBytes,
    qint64 totalRamInBytes, qint64 freeRamInBytes, qint64 ramUsedByCurrentProcessInBytes,
    double totalCpuUsageInPercents, double cpuUsageByCurrentProcessInPercents,
    double cpuUsageByMainThreadInPercents, qint32 tcpDataInputInBytesPerSecond,
    qint32 tcpDataOutputInBytesPerSecond, qint32 udpDataInputInBytesPerSecond,
    qint32 udpDataOutputInBytesPerSecond)
    : m_isNull(false)
    , m_serverUptimeInMillis(serverUptimeInMillis)
    , m_samplingTimestampInMillis(samplingTimestampInMillis)
    , m_totalDiskSpaceInBytes(totalDiskSpaceInBytes)
    , m_diskSpaceUsedByDatabaseInBytes(diskSpaceUsedByDatabaseInBytes)
    , m_diskSpaceUsedByAttachmentsInBytes(diskSpaceUsedByAttachmentsInBytes)
    , m_totalRamInBytes(totalRamInBytes)
    , m_freeRamInBytes(freeRamInBytes)
    , m_ramUsedByCurrentProcessInBytes(ramUsedByCurrentProcessInBytes)
    , m_totalCpuUsageInPercents(totalCpuUsageInPercents)
    , m_cpuUsageByCurrentProcessInPercents(cpuUsageByCurrentProcessInPercents)
    , m_cpuUsageByMainThreadInPercents(cpuUsageByMainThreadInPercents)
    , m_tcpDataInputInBytesPerSecond(tcpDataInputInBytesPerSecond)
    , m_tcpDataOutputInBytesPerSecond(tcpDataOutputInBytesPerSecond)
    , m_udpDataInputInBytesPerSecond(udpDataInputInBytesPerSecond)
    , m_udpDataOutputInBytesPerSecond(udpDataOutputInBytesPerSecond)
{ }

QString QuorixServerHealth::toString() const
{
    ToStringBuilder b(QStringLiteral("QuorixServerHealth"));
    // Printed first so that a reader can tell the zeros of a null sample from real zeros.
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_serverUptimeInMillis"), m_serverUptimeInMillis);
    b.add(QStringLiteral("m_samplingTimestampInMillis"), m_samplingTimestampInMillis);
    b.add(QStringLiteral("m_totalDiskSpaceInBytes"), m_totalDiskSpaceInBytes);
    b.add(QStringLiteral("m_diskSpaceUsedByDatabaseInBytes"), m_diskSpaceUsedByDatabaseInBytes);
    // Each label repeats the member's name as a plain string, so renaming a member does not change
    // the text by itself.
    b.add(QStringLiteral("m_diskSpaceUsedByAttachmentsInBytes"),
          m_diskSpaceUsedByAttachmentsInBytes);
    b.add(QStringLiteral("m_totalRamInBytes"), m_totalRamInBytes);
    b.add(QStringLiteral("m_freeRamInBytes"), m_freeRamInBytes);
    b.add(QStringLiteral("m_ramUsedByCurrentProcessInBytes"), m_ramUsedByCurrentProcessInBytes);
    b.add(QStringLiteral("m_totalCpuUsageInPercents"), m_totalCpuUsageInPercents);
    b.add(QStringLiteral("m_cpuUsageByCurrentProcessInPercents"),
          m_cpuUsageByCurrentProcessInPercents);
    b.add(QStringLiteral("m_cpuUsageByMainThreadInPercents"), m_cpuUsageByMainThreadInPercents);
    // The casts lose nothing, since qint32 is int on the platforms Qt supports.
    b.add(QStringLiteral("m_tcpDataInputInBytesPerSecond"), int(m_tcpDataInputInBytesPerSecond));
    b.add(QStringLiteral("m_tcpDataOutputInBytesPerSecond"), int(m_tcpDataOutputInBytesPerSecond));
    b.add(QStringLiteral("m_udpDataInputInBytesPerSecond"), int(m_udpDataInputInBytesPerSecond));
    b.add(QStringLiteral("m_udpDataOutputInBytesPerSecond"), int(m_udpDataOutputInBytesPerSecond));
    return b.toString();
}
