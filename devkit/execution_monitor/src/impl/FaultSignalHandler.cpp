#include "impl/FaultSignalHandler.h"

#include "impl/CoreCrashReportPath.h"
#include "impl/CrashReportResolver.h"
#include "impl/ExecutionMonitorImplLinux.h"
#include "impl/StackWalkerImplLinux.h"

#include <QString>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>

#include <unistd.h>

namespace execution_monitor_impl {

namespace {

constexpr int kAnyCode = INT_MIN;
// Time the report may take before the process is ended anyway, in case the
// fault left a lock taken that the report needs.
constexpr unsigned kWatchdogSeconds = 10;

const char kMisaligned[] = "The thread tried to read or write data that is misaligned on hardware "
                           "that does not provide alignment.";
const char kBreakpoint[] = "A breakpoint was encountered.";
const char kSingleStep[] = "A trace trap or other single-instruction mechanism signaled that one "
                           "instruction has been executed.";
const char kAccessViolation[] = "The thread tried to read from or write to a virtual address that "
                                "it does not have appropriate access to.";
const char kInPageError[] = "The thread tried to access a page that was not present and the "
                            "system could not load the page.";
const char kIllegalInstruction[] = "The thread tried to execute an invalid instruction.";
const char kArrayBounds[] = "The thread tried to access an array element that is out of bounds.";
const char kFltDivideByZero[]
    = "The thread tried to divide a floating-point value by a floating-point divisor of zero.";
const char kFltInexact[] = "The result of a floating-point operation cannot be represented "
                           "exactly as a decimal fraction.";
const char kFltInvalid[] = "Invalid floating-point operation.";
const char kFltOverflow[] = "Floating-point operation overflow.";
const char kFltUnderflow[] = "Floating-point operation underflow.";
const char kIntDivideByZero[]
    = "The thread tried to divide an integer value by an integer divisor of zero.";
const char kIntOverflow[] = "Integer operation overflow.";
const char kPrivInstruction[] = "The thread tried to execute an instruction whose operation is not "
                                "allowed in the current machine mode.";
const char kStackOverflow[] = "The thread used up its stack.";
const char kUnknown[] = "Unknown exception.";

struct FaultKind
{
    int signal;
    int code;
    const char *description;
};

const FaultKind kFaultKinds[] = {
    {SIGSEGV, SEGV_MAPERR, kAccessViolation},
    {SIGSEGV, SEGV_ACCERR, kAccessViolation},
    // A general protection fault, e.g. an address outside the canonical range.
    {SIGSEGV, SI_KERNEL, kAccessViolation},
    // The page's protection key forbids the access.
    {SIGSEGV, SEGV_PKUERR, kAccessViolation},
    // The bounds check of the processor failed.
    {SIGSEGV, SEGV_BNDERR, kArrayBounds},
    {SIGBUS, BUS_ADRALN, kMisaligned},
    {SIGBUS, BUS_ADRERR, kInPageError},
    {SIGBUS, BUS_OBJERR, kInPageError},
    {SIGFPE, FPE_INTDIV, kIntDivideByZero},
    {SIGFPE, FPE_INTOVF, kIntOverflow},
    {SIGFPE, FPE_FLTDIV, kFltDivideByZero},
    {SIGFPE, FPE_FLTOVF, kFltOverflow},
    {SIGFPE, FPE_FLTUND, kFltUnderflow},
    {SIGFPE, FPE_FLTRES, kFltInexact},
    {SIGFPE, FPE_FLTINV, kFltInvalid},
    {SIGFPE, FPE_FLTSUB, kArrayBounds},
    {SIGILL, ILL_ILLOPC, kIllegalInstruction},
    {SIGILL, ILL_ILLOPN, kIllegalInstruction},
    {SIGILL, ILL_ILLADR, kIllegalInstruction},
    {SIGILL, ILL_ILLTRP, kIllegalInstruction},
    {SIGILL, ILL_COPROC, kIllegalInstruction},
    {SIGILL, ILL_PRVOPC, kPrivInstruction},
    {SIGILL, ILL_PRVREG, kPrivInstruction},
    {SIGTRAP, TRAP_BRKPT, kBreakpoint},
    // x86 reports the breakpoint instruction this way.
    {SIGTRAP, SI_KERNEL, kBreakpoint},
    {SIGTRAP, TRAP_TRACE, kSingleStep},
};

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};

// Set by the first thread that reports; the process ends with its report.
std::atomic<bool> g_reporting {false};

struct sigaction g_previousActions[std::size(kSignals)];

int signalIndex(int signal)
{
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] == signal)
            return int(i);
    }
    return -1;
}

// Hands the fault back to whatever handled it before us (the system's
// default action unless someone else installed a handler).
void passOn(int signal, siginfo_t *info)
{
    const int index = signalIndex(signal);
    if (index >= 0) {
        sigaction(signal, &g_previousActions[index], nullptr);
    } else {
        ::signal(signal, SIG_DFL);
    }
    // A fault raised by an instruction comes again on return; a sent one or
    // a breakpoint that was already passed must be raised anew.
    if (info->si_code <= 0 || signal == SIGTRAP)
        raise(signal);
}

void onFaultSignal(int signal, siginfo_t *info, void *context)
{
    ExecutionMonitorImplLinux *monitor = ExecutionMonitorImplLinux::current();
    if (!monitor) {
        passOn(signal, info);
        return;
    }
    // A thread that faults while another one reports waits for the end the
    // report brings; the report's buffers are there only once.
    if (g_reporting.exchange(true)) {
        for (;;)
            pause();
    }
    ::signal(SIGALRM, SIG_DFL);
    alarm(kWatchdogSeconds);

    // A signal sent by another process says nothing about the thread's stack
    // and its si_code matches no fault kind.
    const bool stackFault
        = signal == SIGSEGV && info->si_code > 0 && monitor->isStackFault(quintptr(info->si_addr));
    const char *description = faultDescription(signal, info->si_code, stackFault);
    // The report shows the state of the fault; the live one may be moved on
    // so that the walk gets out of code it cannot unwind.
    ucontext_t faultState;
    std::memcpy(&faultState, context, sizeof(faultState));
    StackWalkerImplLinux::stepOutOfUnknownCode(context);
    // The server's own reporter goes without the allocator and locks; any
    // other callback gets the report text as it asks.
    if (CoreCrashReportPath::isAvailable())
        CoreCrashReportPath::report(description, faultState, *monitor);
    ExecutionMonitorImpl::onUnhandledException(QString::fromLatin1(description), &faultState);
}

// A fresh process of this program that is to finish a crash report does so
// before anything else of the program runs, and ends. glibc hands the
// command line to initialisers.
__attribute__((constructor(101))) void resolveCrashReportIfAsked(int argc, char **argv, char **)
{
    CrashReportResolver::runIfAsked(argc, argv);
}

} // namespace

const char *faultDescription(int signal, int code, bool stackFault)
{
    if (stackFault)
        return kStackOverflow;
    for (const FaultKind &kind : kFaultKinds) {
        if (kind.signal == signal && (kind.code == code || kind.code == kAnyCode))
            return kind.description;
    }
    return kUnknown;
}

void installFaultSignalHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        StackWalkerImplLinux::warmUp();
        struct sigaction action = {};
        action.sa_sigaction = onFaultSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        // A second fault while the report is being made ends the process
        // with the system's action instead of nesting reports.
        for (int signal : kSignals)
            sigaddset(&action.sa_mask, signal);
        for (size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &g_previousActions[i]);
    });
}

} // namespace execution_monitor_impl
