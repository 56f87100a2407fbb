/*
 * Reads and raises the process's soft RLIMIT_NOFILE and probes for the lowest free descriptor
 * number. The two figures belong together: descriptors are handed out lowest first, so a free
 * number close to the soft limit means that few are left.
 */
#include "DescriptorLimit.h"

#include <QDebug>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

void DescriptorLimit::raiseToHardLimit()
{
    static bool isDone = false;
    if (isDone) {
        return;
    }
    // Set before the attempt, so that a failed one is not repeated either.
    isDone = true;
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        qWarning() << "Cannot read the limit of open descriptors.";
        return;
    }
    const rlim_t before = limit.rlim_cur;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            qWarning().noquote() << QStringLiteral(
                                        "Cannot raise the limit of open descriptors from %1 to %2.")
                                        .arg(qulonglong(before))
                                        .arg(qulonglong(limit.rlim_max));
            return;
        }
    }
    qInfo().noquote() << QStringLiteral("The limit of open descriptors is %1 (it was %2).")
                             .arg(qulonglong(limit.rlim_cur))
                             .arg(qulonglong(before));
}

int DescriptorLimit::softLimit()
{
    rlimit limit {};
    // A failed read, RLIM_INFINITY and values above 2^30 all give 2^30, which fits an int and
    // leaves callers room for arithmetic.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY
        || limit.rlim_cur > rlim_t(1 << 30)) {
        return 1 << 30;
    }
    return int(limit.rlim_cur);
}

int DescriptorLimit::lowestFree()
{
    // Descriptor 0 may be closed; any open one serves to duplicate from, and
    // if none is, the lowest free number is 0.
    const int probe = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (probe >= 0) {
        close(probe);
        return probe;
    }
    // With the table full the error is EMFILE, which gives -1.
    return errno == EBADF ? 0 : -1;
}
