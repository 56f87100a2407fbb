#pragma once

#include "impl/StackFrame.h"

#include <QList>

#include <memory>

namespace execution_monitor_impl {

class StackWalkerImpl
{
public:
    // context: the CPU state of the fault as the signal handler got it, or
    // null to walk from the caller.
    static std::unique_ptr<StackWalkerImpl> create(const void *context);

    virtual ~StackWalkerImpl();
    virtual QList<StackFrame> walk(int skip, int most) = 0;

    // One frame per line.
    QString callStack(int skip, int most);
};

} // namespace execution_monitor_impl
