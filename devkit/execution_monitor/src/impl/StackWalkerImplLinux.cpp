#include "impl/StackWalkerImplLinux.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace execution_monitor_impl {

namespace {

// Room for the frames of the fault handler itself above the faulting one.
constexpr int kHandlerFrames = 32;
constexpr int kMaxWalkFrames = 512;

quintptr faultAddress(const ucontext_t &context)
{
#if defined(__x86_64__)
    return quintptr(context.uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return quintptr(context.uc_mcontext.pc);
#else
    Q_UNUSED(context);
    return 0;
#endif
}

quintptr stackPointer(const ucontext_t &context)
{
#if defined(__x86_64__)
    return quintptr(context.uc_mcontext.gregs[REG_RSP]);
#else
    Q_UNUSED(context);
    return 0;
#endif
}

// Reads a word the fault may have left unmapped without faulting again: a
// fault inside the fault handler would end the process without a report.
bool readWordSafely(quintptr address, quintptr *word)
{
    iovec local = {word, sizeof(*word)};
    iovec remote = {reinterpret_cast<void *>(address), sizeof(*word)};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == ssize_t(sizeof(*word));
}

QString demangled(const char *symbol)
{
    int status = -1;
    char *text = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    if (status != 0 || !text)
        return QString::fromUtf8(symbol);
    const QString result = QString::fromUtf8(text);
    std::free(text);
    return result;
}

QString moduleName(const char *path)
{
    if (!path || !*path)
        return QString();
    const char *slash = std::strrchr(path, '/');
    return QString::fromUtf8(slash ? slash + 1 : path);
}

// lookup: the address to resolve. A return address points after its call,
// which may already be the next function when the call never returns.
StackFrame frameAt(quintptr address, quintptr lookup)
{
    StackFrame frame;
    frame.m_address = address;
    Dl_info info = {};
    if (dladdr(reinterpret_cast<void *>(lookup), &info) != 0) {
        frame.m_moduleName = moduleName(info.dli_fname);
        if (info.dli_sname)
            frame.m_functionName = demangled(info.dli_sname);
    }
    return frame;
}

} // namespace

StackWalkerImplLinux::StackWalkerImplLinux(const void *context)
{
    std::memset(&m_context, 0, sizeof(m_context));
    if (context) {
        std::memcpy(&m_context, context, sizeof(m_context));
        m_hasContext = true;
    }
}

QList<StackFrame> StackWalkerImplLinux::walk(int skip, int most)
{
    QList<StackFrame> frames;
    if (most <= 0)
        return frames;
    void *addresses[kMaxWalkFrames];
    const int capacity = qMin(kMaxWalkFrames, skip + most + kHandlerFrames);
    const int count = backtrace(addresses, capacity);

    // With a fault context the walk starts at the faulting instruction; the
    // frames above it are the handler's own.
    int first = 1; // this function
    bool firstIsExact = false;
    QList<quintptr> walked;
    if (m_hasContext) {
        const quintptr faulting = faultAddress(m_context);
        int found = -1;
        for (int i = 0; i < count; ++i) {
            if (quintptr(addresses[i]) == faulting) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            // The unwinder went on from the caller of code outside every
            // module; the faulting address itself heads the walk.
            const quintptr caller = returnAddressOfUnknownCode(m_context);
            for (int i = 0; caller != 0 && i < count; ++i) {
                if (quintptr(addresses[i]) == caller) {
                    first = i;
                    walked.append(faulting);
                    break;
                }
            }
            if (walked.isEmpty() && faulting != 0)
                walked.append(faulting);
        } else {
            first = found;
        }
        firstIsExact = true;
    }
    for (int i = first; i < count; ++i)
        walked.append(quintptr(addresses[i]));

    for (int i = skip; i < walked.size() && frames.size() < most; ++i) {
        const quintptr address = walked[i];
        const bool exact = i == 0 && firstIsExact;
        frames.append(frameAt(address, exact || address == 0 ? address : address - 1));
    }
    return frames;
}

quintptr StackWalkerImplLinux::returnAddressOfUnknownCode(const ucontext_t &context)
{
    Dl_info info = {};
    const quintptr stack = stackPointer(context);
    if (stack == 0 || dladdr(reinterpret_cast<void *>(faultAddress(context)), &info) != 0)
        return 0;
    quintptr returnAddress = 0;
    if (!readWordSafely(stack, &returnAddress) || returnAddress == 0)
        return 0;
    return returnAddress;
}

void StackWalkerImplLinux::stepOutOfUnknownCode(void *context)
{
#if defined(__x86_64__)
    auto *state = static_cast<ucontext_t *>(context);
    const quintptr returnAddress = returnAddressOfUnknownCode(*state);
    if (returnAddress == 0)
        return;
    state->uc_mcontext.gregs[REG_RIP] = greg_t(returnAddress);
    state->uc_mcontext.gregs[REG_RSP] += greg_t(sizeof(quintptr));
#else
    Q_UNUSED(context);
#endif
}

void StackWalkerImplLinux::warmUp()
{
    void *addresses[4];
    backtrace(addresses, 4);
    Dl_info info = {};
    dladdr(reinterpret_cast<void *>(&StackWalkerImplLinux::warmUp), &info);
    demangled("_ZN21execution_monitor_impl20StackWalkerImplLinux6warmUpEv");
}

} // namespace execution_monitor_impl
