/*
 * Collects the call stack of the caller or of a fault, taking the addresses from backtrace() and
 * the modules from the loader. Given a fault context, walkedAddresses() cuts the handler's own
 * frames off the front, so the stack starts at the faulting instruction. walk() then resolves
 * names at once, which allocates, while captureFaultFrames() fills raw frames only and leaves the
 * names to a later resolveFrame(). warmUp() has to run before a fault occurs, and
 * stepOutOfUnknownCode() has to change the handler's state before the walk it is meant to help.
 */
#include "impl/StackWalkerImplLinux.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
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
    // On AArch64 a call leaves its return address in a register, not on the stack, so the top of
    // the stack need not name the caller. The 0 makes returnAddressOfUnknownCode() give up.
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

bool isInsideModule(quintptr address)
{
    struct dl_find_object object = {};
    return _dl_find_object(reinterpret_cast<void *>(address), &object) == 0;
}

// The addresses of a walk, from the frames backtrace() took: with a fault
// context they begin at the faulting instruction, as the frames above it
// are the handler's own; without one they begin after the walking function.
// Signal-safe.
int walkedAddresses(const ucontext_t *context, void *const *addresses, int count, quintptr *walked,
                    int capacity, bool *firstIsExact)
{
    int first = 1;
    int size = 0;
    *firstIsExact = false;
    if (context) {
        const quintptr faulting = faultAddress(*context);
        int found = -1;
        // For addresses {walk, handler, trampoline, F, G} and a fault at F, found is 3 and the
        // walk is F, G.
        for (int i = 0; i < count; ++i) {
            if (quintptr(addresses[i]) == faulting) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            // The unwinder went on from the caller of code outside every
            // module; the faulting address itself heads the walk.
            const quintptr caller = StackWalkerImplLinux::returnAddressOfUnknownCode(*context);
            // After a call through a null pointer, faulting is 0 and the top of the stack holds
            // the caller C. With addresses {walk, handler, C, D} the walk becomes 0, C, D.
            for (int i = 0; caller != 0 && i < count; ++i) {
                if (quintptr(addresses[i]) == caller) {
                    first = i;
                    walked[size++] = faulting;
                    break;
                }
            }
            if (size == 0 && faulting != 0)
                walked[size++] = faulting;
        } else {
            first = found;
        }
        *firstIsExact = true;
    }
    for (int i = first; i < count && size < capacity; ++i)
        walked[size++] = quintptr(addresses[i]);
    return size;
}

// A return address of 0x1005 is looked up as 0x1004, while the faulting instruction is looked up
// unchanged. 0 stays 0, as subtracting would wrap to the highest address.
quintptr lookupAddress(const quintptr *walked, int index, bool firstIsExact)
{
    const quintptr address = walked[index];
    const bool exact = index == 0 && firstIsExact;
    return exact || address == 0 ? address : address - 1;
}

} // namespace

StackWalkerImplLinux::StackWalkerImplLinux(const void *context)
{
    std::memset(&m_context, 0, sizeof(m_context));
    if (context) {
        // A copy, so that a later stepOutOfUnknownCode() on the handler's state does not change
        // the faulting address kept here.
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
    // walk(2, 10) asks for 44 addresses, because handler frames are cut only after backtrace() has
    // returned.
    const int capacity = qMin(kMaxWalkFrames, skip + most + kHandlerFrames);
    const int count = backtrace(addresses, capacity);
    // One slot more than backtrace() can fill, since walkedAddresses() may put the faulting
    // address in front.
    quintptr walked[kMaxWalkFrames + 1];
    bool firstIsExact = false;
    const int size = walkedAddresses(m_hasContext ? &m_context : nullptr, addresses, count, walked,
                                     kMaxWalkFrames + 1, &firstIsExact);
    for (int i = skip; i < size && frames.size() < most; ++i)
        frames.append(resolveFrame(walked[i], lookupAddress(walked, i, firstIsExact)));
    return frames;
}

int StackWalkerImplLinux::captureFaultFrames(const ucontext_t &context, RawFrame *frames, int most)
{
    if (most <= 0)
        return 0;
    // Fixed arrays on the stack, about 8 KB in all with 64-bit pointers, because a signal handler
    // must not allocate. The stack the handler runs on needs that room.
    void *addresses[kMaxWalkFrames];
    const int count = backtrace(addresses, qMin(kMaxWalkFrames, most + kHandlerFrames));
    quintptr walked[kMaxWalkFrames + 1];
    bool firstIsExact = false;
    const int size = qMin(
        most,
        walkedAddresses(&context, addresses, count, walked, kMaxWalkFrames + 1, &firstIsExact));
    for (int i = 0; i < size; ++i) {
        RawFrame &frame = frames[i];
        frame = RawFrame();
        frame.address = walked[i];
        frame.lookup = lookupAddress(walked, i, firstIsExact);
        struct dl_find_object object = {};
        if (_dl_find_object(reinterpret_cast<void *>(frame.lookup), &object) == 0
            && object.dlfo_link_map) {
            frame.inModule = true;
            // lookup minus this bias is the address within the module's own file: 0x7f0000001234
            // with bias 0x7f0000000000 gives 0x1234.
            frame.moduleBias = quintptr(object.dlfo_link_map->l_addr);
            frame.modulePath = object.dlfo_link_map->l_name ? object.dlfo_link_map->l_name : "";
        }
    }
    return size;
}

StackFrame StackWalkerImplLinux::resolveFrame(quintptr address, quintptr lookup)
{
    StackFrame frame;
    frame.m_address = address;
    Dl_info info = {};
    // dladdr() returns 0 when no module holds the address; both names then stay empty and
    // toString() prints the bare address. An address in a module but without a matching symbol
    // still gets the module name.
    if (dladdr(reinterpret_cast<void *>(lookup), &info) != 0) {
        frame.m_moduleName = moduleNameOf(info.dli_fname);
        if (info.dli_sname)
            frame.m_functionName = demangled(info.dli_sname);
    }
    return frame;
}

QString StackWalkerImplLinux::moduleNameOf(const char *path)
{
    if (!path || !*path)
        return QString();
    const char *slash = std::strrchr(path, '/');
    return QString::fromUtf8(slash ? slash + 1 : path);
}

quintptr StackWalkerImplLinux::returnAddressOfUnknownCode(const ucontext_t &context)
{
    const quintptr stack = stackPointer(context);
    if (stack == 0 || isInsideModule(faultAddress(context)))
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
    // Does what a return instruction would: with RSP 0x7000 pointing at the value 0x401005, RIP
    // becomes 0x401005 and RSP 0x7008.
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
    isInsideModule(quintptr(&StackWalkerImplLinux::warmUp));
    demangled("_ZN21execution_monitor_impl20StackWalkerImplLinux6warmUpEv");
}

} // namespace execution_monitor_impl
