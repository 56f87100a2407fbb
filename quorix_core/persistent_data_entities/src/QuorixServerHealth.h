/*
 * Declares a value type that carries one set of server figures from the place that samples them to
 * the code that reads them. It is filled completely by its constructor and then only read through
 * getters; a new sample replaces the whole object. A separate null marker tells whether the
 * figures mean anything.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// One sample of the server's own figures: uptime, disk, memory, processor
// and traffic.
class QuorixServerHealth
{
public:
    QuorixServerHealth();
    // A new figure needs a parameter here, a member, an entry in both initialiser lists, a getter
    // and a line in toString.
    QuorixServerHealth(qint64 serverUptimeInMillis, qint64 samplingTimestampInMillis,
                       qint64 totalDiskSpaceInBytes, qint64 diskSpaceUsedByDatabaseInBytes,
                       qint64 diskSpaceUsedByAttachmentsInBytes, qint64 totalRamInBytes,
                       qint64 freeRamInBytes, qint64 ramUsedByCurrentProcessInBytes,
                       double totalCpuUsageInPercents, double cpuUsageByCurrentProcessInPercents,
                       double cpuUsageByMainThreadInPercents, qint32 tcpDataInputInBytesPerSecond,
                       qint32 tcpDataOutputInBytesPerSecond, qint32 udpDataInputInBytesPerSecond,
                       qint32 udpDataOutputInBytesPerSecond);

    bool isNull() const { return m_isNull; }
    qint64 serverUptimeInMillis() const { return m_serverUptimeInMillis; }
    qint64 samplingTimestampInMillis() const { return m_samplingTimestampInMillis; }
    // Sizes are 64-bit because a signed 32-bit byte count would end just below 2 GiB.
    qint64 totalDiskSpaceInBytes() const { return m_totalDiskSpaceInBytes; }
    qint64 diskSpaceUsedByDatabaseInBytes() const { return m_diskSpaceUsedByDatabaseInBytes; }
    qint64 diskSpaceUsedByAttachmentsInBytes() const { return m_diskSpaceUsedByAttachmentsInBytes; }
    qint64 totalRamInBytes() const { return m_totalRamInBytes; }
    qint64 freeRamInBytes() const { return m_freeRamInBytes; }
    qint64 ramUsedByCurrentProcessInBytes() const { return m_ramUsedByCurrentProcessInBytes; }
    // The percentages are handed out as given; no limit of 0 or 100 is enforced.
    double totalCpuUsageInPercents() const { return m_totalCpuUsageInPercents; }
    double cpuUsageByCurrentProcessInPercents() const
    {
        return m_cpuUsageByCurrentProcessInPercents;
    }
    double cpuUsageByMainThreadInPercents() const { return m_cpuUsageByMainThreadInPercents; }
    qint32 tcpDataInputInBytesPerSecond() const { return m_tcpDataInputInBytesPerSecond; }
    qint32 tcpDataOutputInBytesPerSecond() const { return m_tcpDataOutputInBytesPerSecond; }
    qint32 udpDataInputInBytesPerSecond() const { return m_udpDataInputInBytesPerSecond; }
    qint32 udpDataOutputInBytesPerSecond() const { return m_udpDataOutputInBytesPerSecond; }

    QString toString() const;

private:
    // These members have no default initialisers, so each constructor must set them all, or a
    // plain number would hold an indeterminate value.
    bool m_isNull;
    qint64 m_serverUptimeInMillis;
    qint64 m_samplingTimestampInMillis;
    qint64 m_totalDiskSpaceInBytes;
    qint64 m_diskSpaceUsedByDatabaseInBytes;
    qint64 m_diskSpaceUsedByAttachmentsInBytes;
    qint64 m_totalRamInBytes;
    qint64 m_freeRamInBytes;
    qint64 m_ramUsedByCurrentProcessInBytes;
    double m_totalCpuUsageInPercents;
    double m_cpuUsageByCurrentProcessInPercents;
    double m_cpuUsageByMainThreadInPercents;
    // A rate must fit into 32 bits: at most 2147483647 bytes per second, about 2.1 GB.
    qint32 m_tcpDataInputInBytesPerSecond;
    qint32 m_tcpDataOutputInBytesPerSecond;
    qint32 m_udpDataInputInBytesPerSecond;
    qint32 m_udpDataOutputInBytesPerSecond;
};
