/*
 * Creates the Linux walker and joins the frames it returns into newline-separated text.
 */
#include "impl/StackWalkerImpl.h"

#include "impl/StackWalkerImplLinux.h"

namespace execution_monitor_impl {

std::unique_ptr<StackWalkerImpl> StackWalkerImpl::create(const void *context)
{
    return std::make_unique<StackWalkerImplLinux>(context);
}

StackWalkerImpl::~StackWalkerImpl() = default;

QString StackWalkerImpl::callStack(int skip, int most)
{
    QString text;
    const QList<StackFrame> frames = walk(skip, most);
    for (const StackFrame &frame : frames)
        text += frame.toString() + QLatin1Char('\n');
    // Drops the newline after the last frame; chop() leaves the text of an empty walk as it is.
    text.chop(1);
    return text;
}

} // namespace execution_monitor_impl
