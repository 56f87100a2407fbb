#pragma once

#include <QMap>
#include <QString>
#include <functional>

class QProcess;

namespace storage_test {

// Runs this test binary again as a child that does one storage scenario
// under StorageTestApplication instead of the tests' plain application.
// The child prints "key=value" lines; onLine sees each line as it comes and
// may kill the child.
struct ChildResult
{
    bool started = false;
    int exitCode = -1;
    bool crashed = false;
    QMap<QString, QString> values;
    QStringList lines;
    QString errorOutput;
};

ChildResult runStorageChild(const QString &mode, const QString &databaseFilePathName,
                            const std::function<void(QProcess &, const QString &)> &onLine = {});

} // namespace storage_test
