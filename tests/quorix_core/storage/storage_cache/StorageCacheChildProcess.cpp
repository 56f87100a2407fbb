/*
 * Starts the child program with a scenario name and a database path, waits for it to end and turns
 * its output into a CacheChildResult.
 */
#include "StorageCacheChildProcess.h"

#include <QCoreApplication>
#include <QProcess>

namespace storage_cache_test {

std::string CacheChildResult::transcript() const
{
    return (lines.join(QLatin1Char('\n')) + QStringLiteral("\n--- stderr:\n") + errorOutput)
        .toStdString();
}

CacheChildResult runCacheChild(const QString &mode, const QString &databaseFilePathName)
{
    CacheChildResult result;
    QProcess process;
    process.start(QStringLiteral(QUORIX_STORAGE_CACHE_CHILD), {mode, databaseFilePathName});
    result.started = process.waitForStarted(30000);
    if (!result.started)
        return result;
    // A child still running after five minutes is killed; the second wait lets it end before its
    // output and exit status are read.
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished(30000);
    }
    const QStringList lines
        = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        result.lines.append(line);
        // The key ends at the first equals sign, so "a=b=c" gives key "a" and value "b=c". A
        // repeated key keeps its last value here, while lines keeps every occurrence.
        result.values.insert(line.section(QLatin1Char('='), 0, 0),
                             line.section(QLatin1Char('='), 1));
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

} // namespace storage_cache_test
