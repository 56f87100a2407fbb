#include "impl/ServerHealthSerializer.h"

#include <QDebug>

#include "serialization/ArgList.h"

namespace client_server_protocol {

bool ServerHealthSerializer::fromByteArray(const QByteArray &bytes, QuorixServerHealth *out)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    qint64 counts[8] = {};
    double percents[3] = {};
    qint32 rates[4] = {};
    bool ok = true;
    qint64 index = 0;
    for (qint64 &value : counts) {
        ok = ok && args.getInt64(index++, &value);
    }
    for (double &value : percents) {
        ok = ok && args.getDouble(index++, &value);
    }
    for (qint32 &value : rates) {
        ok = ok && args.getInt32(index++, &value);
    }
    if (!ok) {
        qCritical() << "Wrong args:" << args.toString();
        return false;
    }
    *out = QuorixServerHealth(counts[0], counts[1], counts[2], counts[3], counts[4], counts[5],
                              counts[6], counts[7], percents[0], percents[1], percents[2], rates[0],
                              rates[1], rates[2], rates[3]);
    return true;
}

QByteArray ServerHealthSerializer::toByteArray(const QuorixServerHealth &health)
{
    ArgList args;
    args.addInt64(health.serverUptimeInMillis());
    args.addInt64(health.samplingTimestampInMillis());
    args.addInt64(health.totalDiskSpaceInBytes());
    args.addInt64(health.diskSpaceUsedByDatabaseInBytes());
    args.addInt64(health.diskSpaceUsedByAttachmentsInBytes());
    args.addInt64(health.totalRamInBytes());
    args.addInt64(health.freeRamInBytes());
    args.addInt64(health.ramUsedByCurrentProcessInBytes());
    args.addDouble(health.totalCpuUsageInPercents());
    args.addDouble(health.cpuUsageByCurrentProcessInPercents());
    args.addDouble(health.cpuUsageByMainThreadInPercents());
    args.addInt32(health.tcpDataInputInBytesPerSecond());
    args.addInt32(health.tcpDataOutputInBytesPerSecond());
    args.addInt32(health.udpDataInputInBytesPerSecond());
    args.addInt32(health.udpDataOutputInBytesPerSecond());
    return args.toByteArray();
}

} // namespace client_server_protocol
