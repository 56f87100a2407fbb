#pragma once

#include "impl/StackWalkerImpl.h"

#include <ucontext.h>

namespace execution_monitor_impl {

class StackWalkerImplLinux : public StackWalkerImpl
{
public:
    explicit StackWalkerImplLinux(const void *context);

    QList<StackFrame> walk(int skip, int most) override;

    // Loads whatever the walk needs (the unwinder, the symbol lookup, the
    // demangler) so that a walk inside a fault handler loads nothing.
    static void warmUp();

private:
    ucontext_t m_context;
    bool m_hasContext = false;
};

} // namespace execution_monitor_impl
