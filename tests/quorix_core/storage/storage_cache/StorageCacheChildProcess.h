#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <string>

namespace storage_cache_test {

// Runs the storage cache child program (child/StorageCacheChild.cc) on one
// scenario and a database file, and collects the "key=value" lines it
// prints.
struct CacheChildResult
{
    bool started = false;
    int exitCode = -1;
    bool crashed = false;
    QMap<QString, QString> values;
    QStringList lines;
    QString errorOutput;

    QString value(const QString &key) const { return values.value(key); }
    // Everything the child said, for failure messages.
    std::string transcript() const;
};

CacheChildResult runCacheChild(const QString &mode, const QString &databaseFilePathName);

} // namespace storage_cache_test
