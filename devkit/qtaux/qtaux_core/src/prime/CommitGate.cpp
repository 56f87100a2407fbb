#include "prime/CommitGate.h"

#include <QDebug>
#include <QThread>

#include <utility>

CommitGate::CommitGate()
    : m_isBypassed(qEnvironmentVariableIntValue("QUORIX_BENCH_SEND_BEFORE_COMMIT") == 1)
{
    if (m_isBypassed)
        qWarning() << "Sends leave before the COMMIT of their pass: a benchmark's reference mode.";
}

CommitGate *CommitGate::instance()
{
    // Without a parent and never deleted before exit: senders and storages
    // of any lifetime may call it.
    static CommitGate *gate = new CommitGate();
    return gate;
}

void CommitGate::beginWrites()
{
    // Only what the gate's own thread writes holds its sends.
    if (QThread::currentThread() != thread())
        return;
    ++m_openTransactions;
}

void CommitGate::endWritesCommitted()
{
    end(false);
}

void CommitGate::endWritesDiscarded()
{
    end(true);
}

void CommitGate::requestCommit()
{
    if (isHolding() && QThread::currentThread() == thread())
        emit commitRequested();
}

void CommitGate::end(bool discarded)
{
    if (QThread::currentThread() != thread())
        return;
    if (m_openTransactions == 0) {
        qCritical() << "CommitGate: a transaction ended that was never begun.";
        return;
    }
    m_isDiscarded = m_isDiscarded || discarded;
    if (--m_openTransactions > 0)
        return;
    const bool isDiscarded = std::exchange(m_isDiscarded, false);
    emit released(isDiscarded);
}
