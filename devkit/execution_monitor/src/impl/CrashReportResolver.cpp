#include "impl/CrashReportResolver.h"

#include "impl/ExecutionMonitorImpl.h"
#include "impl/StackFrame.h"
#include "impl/StackWalkerImplLinux.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

namespace execution_monitor_impl {

namespace {

constexpr const char *kMarker = CrashReportResolver::kMarker;
// Program, marker, crashed process, report path, frames offset, frames
// size, frame count; then four per frame: address, lookup address, module
// bias ("-" outside every module) and module path.
constexpr int kFixedArguments = 7;
constexpr int kArgumentsPerFrame = 4;
constexpr int kMaxArguments = kFixedArguments + kArgumentsPerFrame * kMaxCallStackFrames;
constexpr int kPollMillis = 10;

// Only touched on the crash path.
char g_numbers[4 + 3 * kMaxCallStackFrames][24];
char *g_arguments[kMaxArguments + 1];
char g_marker[sizeof(CrashReportResolver::kMarker)];
char g_noModule[] = "-";
char g_empty[] = "";

char *writeNumber(char *out, quint64 value, int base)
{
    static const char kDigits[] = "0123456789abcdef";
    char digits[24];
    int count = 0;
    do {
        digits[count++] = kDigits[value % quint64(base)];
        value /= quint64(base);
    } while (value != 0);
    char *cursor = out;
    while (count > 0)
        *cursor++ = digits[--count];
    *cursor = '\0';
    return out;
}

struct ResolverFrame
{
    quintptr address = 0;
    quintptr lookup = 0;
    bool inModule = false;
    quintptr bias = 0;
    QByteArray path;
};

bool parseNumber(const char *text, int base, quint64 *value)
{
    if (!text || !*text)
        return false;
    char *end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, base);
    if (errno != 0 || *end != '\0')
        return false;
    *value = parsed;
    return true;
}

// Modules the crashed process maps from files that were replaced on disk
// since (an upgrade while it ran): the file of that name now holds other
// code, whose symbols would name the wrong functions. Reading the list
// fails only where the crashed process may not be inspected at all; every
// module then counts as current.
class ReplacedModules
{
public:
    explicit ReplacedModules(qint64 pid)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        if (!maps.open(QIODevice::ReadOnly))
            return;
        m_known = true;
        static const QByteArray kDeleted(" (deleted)");
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const qsizetype slash = line.indexOf('/');
            if (slash < 0)
                continue;
            const QByteArray path = line.mid(slash);
            if (path.endsWith(kDeleted))
                m_replaced.insert(path.chopped(kDeleted.size()));
            else
                m_mapped.insert(path);
        }
    }

    // path as the loader names it, which may pass through links.
    bool isCurrent(const QByteArray &path) const
    {
        if (!m_known)
            return true;
        char real[PATH_MAX];
        if (!realpath(path.constData(), real))
            return false;
        const QByteArray file(real);
        return m_mapped.contains(file) && !m_replaced.contains(file);
    }

private:
    bool m_known = false;
    QSet<QByteArray> m_mapped;
    QSet<QByteArray> m_replaced;
};

// The module's own copy in this process: the same file at another place.
// The main program is this very program; a module the crashed process had
// loaded later is loaded here too.
StackFrame resolvedFrame(const ResolverFrame &frame, const ReplacedModules &modules,
                         const char *programName)
{
    StackFrame unresolved;
    unresolved.m_address = frame.address;
    if (!frame.inModule)
        return unresolved;
    const bool isProgram = frame.path.isEmpty();
    unresolved.m_moduleName
        = StackWalkerImplLinux::moduleNameOf(isProgram ? programName : frame.path.constData());
    if (!isProgram && !modules.isCurrent(frame.path))
        return unresolved;

    void *handle = isProgram ? dlopen(nullptr, RTLD_LAZY)
                             : dlopen(frame.path.constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle && !isProgram)
        handle = dlopen(frame.path.constData(), RTLD_LAZY | RTLD_LOCAL);
    struct link_map *map = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return unresolved;
    const quintptr here = quintptr(map->l_addr) + (frame.lookup - frame.bias);
    StackFrame resolved = StackWalkerImplLinux::resolveFrame(frame.address, here);
    if (resolved.m_moduleName.isEmpty())
        return unresolved;
    return resolved;
}

bool writeWhole(const QByteArray &path, const QByteArray &content)
{
    const QByteArray partPath = path + ".resolving";
    const int descriptor
        = open(partPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    const char *data = content.constData();
    size_t left = size_t(content.size());
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = write(descriptor, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        if (ok) {
            data += written;
            left -= size_t(written);
        }
    }
    ok = close(descriptor) == 0 && ok;
    if (!ok || std::rename(partPath.constData(), path.constData()) != 0) {
        unlink(partPath.constData());
        return false;
    }
    return true;
}

} // namespace

void CrashReportResolver::runIfAsked(int argc, char **argv)
{
    if (argc < 2 || !argv || !argv[1] || std::strcmp(argv[1], kMarker) != 0)
        return;
    _exit(resolve(argc, argv));
}

pid_t CrashReportResolver::start(const char *reportPath, size_t framesOffset, size_t framesSize,
                                 const RawFrame *frames, int count)
{
    if (count < 0 || count > kMaxCallStackFrames)
        return -1;
    int slot = 0;
    auto number
        = [&slot](quint64 value, int base) { return writeNumber(g_numbers[slot++], value, base); };

    std::memcpy(g_marker, kMarker, sizeof(g_marker));
    int argument = 0;
    // As the crashed process was started, so that its main program's frames
    // carry the same module name.
    g_arguments[argument++] = program_invocation_name;
    g_arguments[argument++] = g_marker;
    g_arguments[argument++] = number(quint64(getpid()), 10);
    g_arguments[argument++] = const_cast<char *>(reportPath);
    g_arguments[argument++] = number(framesOffset, 10);
    g_arguments[argument++] = number(framesSize, 10);
    g_arguments[argument++] = number(quint64(count), 10);
    for (int i = 0; i < count; ++i) {
        const RawFrame &frame = frames[i];
        g_arguments[argument++] = number(frame.address, 16);
        g_arguments[argument++] = number(frame.lookup, 16);
        g_arguments[argument++] = frame.inModule ? number(frame.moduleBias, 16) : g_noModule;
        g_arguments[argument++]
            = frame.inModule && frame.modulePath ? const_cast<char *>(frame.modulePath) : g_empty;
    }
    g_arguments[argument] = nullptr;

    // Unlike fork(), _Fork() runs no fork handlers and takes none of the
    // allocator's locks, any of which the fault may have left taken.
    const pid_t pid = _Fork();
    if (pid == 0) {
        // The handler blocks the fault signals; the new program starts
        // without that.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve("/proc/self/exe", g_arguments, environ);
        _exit(127);
    }
    return pid;
}

void CrashReportResolver::wait(pid_t pid, int timeoutMillis)
{
    for (int waited = 0;; waited += kPollMillis) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == pid || (result < 0 && errno != EINTR))
            return;
        if (waited >= timeoutMillis) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        struct timespec pause = {0, kPollMillis * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

int CrashReportResolver::resolve(int argc, char **argv)
{
    quint64 pid = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint64 count = 0;
    if (argc < kFixedArguments || !parseNumber(argv[2], 10, &pid)
        || !parseNumber(argv[4], 10, &offset) || !parseNumber(argv[5], 10, &size)
        || !parseNumber(argv[6], 10, &count) || count > quint64(kMaxCallStackFrames)
        || quint64(argc) != kFixedArguments + kArgumentsPerFrame * count) {
        return 2;
    }
    // The crashed process waits for this one while it runs: the modules it
    // vouches for are the ones the frames point into.
    if (quint64(getppid()) != pid)
        return 3;

    QList<ResolverFrame> frames;
    QByteArray raw;
    for (quint64 i = 0; i < count; ++i) {
        char **arguments = argv + kFixedArguments + kArgumentsPerFrame * i;
        ResolverFrame frame;
        quint64 address = 0;
        quint64 lookup = 0;
        quint64 bias = 0;
        if (!parseNumber(arguments[0], 16, &address) || !parseNumber(arguments[1], 16, &lookup))
            return 2;
        frame.address = quintptr(address);
        frame.lookup = quintptr(lookup);
        frame.inModule = std::strcmp(arguments[2], "-") != 0;
        if (frame.inModule && !parseNumber(arguments[2], 16, &bias))
            return 2;
        frame.bias = quintptr(bias);
        frame.path = QByteArray(arguments[3]);
        frames.append(frame);

        char bare[StackFrame::kMaxBareAddressSize];
        if (i > 0)
            raw.append('\n');
        raw.append(bare, qsizetype(StackFrame::writeBareAddress(address, bare)));
    }

    const QByteArray path(argv[3]);
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return 4;
    const QByteArray content = file.readAll();
    file.close();
    // The report must hold exactly the frames given, where given.
    if (offset + size > quint64(content.size()) || size != quint64(raw.size())
        || content.mid(qsizetype(offset), qsizetype(size)) != raw) {
        return 4;
    }

    const ReplacedModules modules {qint64(pid)};
    QString callStack;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (i > 0)
            callStack += QLatin1Char('\n');
        callStack += resolvedFrame(frames[i], modules, argv[0]).toString();
    }
    const QByteArray resolved = content.left(qsizetype(offset)) + callStack.toUtf8()
        + content.mid(qsizetype(offset + size));
    return writeWhole(path, resolved) ? 0 : 5;
}

} // namespace execution_monitor_impl
