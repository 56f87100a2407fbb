// The server core as the application builds it, on the database of a
// storage directory, for the idle-connections benchmark until the real
// executable can stand in: takes the same --storage-dir and --listen
// options, runs until it is terminated.
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

#include <cstdio>
#include <sys/resource.h>

#include "BenchServerCore.h"

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QString storageDir;
    HostPort listen;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--storage-dir")) {
            storageDir = QDir(arguments.at(i + 1)).absolutePath();
        } else if (arguments.at(i) == QLatin1String("--listen")) {
            listen = HostPort::fromString(arguments.at(i + 1));
        }
    }
    if (storageDir.isEmpty() || listen.isNull()) {
        std::fprintf(stderr,
                     "usage: idle_connections_child --storage-dir DIR --listen HOST:PORT\n");
        return 1;
    }
    // One descriptor per connection: as many as the machine allows.
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    server_bench_support::BenchServerCore core(
        storageDir + QStringLiteral("/quorix_server_database_v9.db"), listen);
    return QCoreApplication::exec();
}
