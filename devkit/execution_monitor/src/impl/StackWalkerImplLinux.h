#pragma once

#include "impl/RawFrame.h"
#include "impl/StackWalkerImpl.h"

#include <ucontext.h>

namespace execution_monitor_impl {

class StackWalkerImplLinux : public StackWalkerImpl
{
public:
    explicit StackWalkerImplLinux(const void *context);

    QList<StackFrame> walk(int skip, int most) override;

    // The frames of a fault from its context, at most `most`, with the
    // modules they lie in but without symbols. Safe in a signal handler: the
    // module lookup takes no lock and allocates nothing.
    static int captureFaultFrames(const ucontext_t &context, RawFrame *frames, int most);
    // The module and function at lookup; address is what the frame shows.
    static StackFrame resolveFrame(quintptr address, quintptr lookup);
    // The file name of a module's path.
    static QString moduleNameOf(const char *path);

    // Loads whatever the walk needs (the unwinder, the symbol lookup, the
    // demangler) so that a walk inside a fault handler loads nothing.
    static void warmUp();

    // A call or jump to an address outside every module leaves a frame the
    // unwinder cannot step out of. Its caller resumes at the address on top
    // of the stack, as for a leaf function: 0 when the fault lies inside a
    // module or that address cannot be read.
    static quintptr returnAddressOfUnknownCode(const ucontext_t &context);
    // Moves the fault state a handler got (the state the unwinder reads
    // through the signal frame) to that caller, so that a walk gets past the
    // frame. For the crash path only: the state is never resumed.
    static void stepOutOfUnknownCode(void *context);

private:
    ucontext_t m_context;
    bool m_hasContext = false;
};

} // namespace execution_monitor_impl
