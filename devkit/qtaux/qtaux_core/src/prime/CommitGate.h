#pragma once

#include <QObject>

// Where what the main thread sends waits while the writes it reports are not
// yet committed. The storage opens the gate's hold when a pass begins to
// write and ends it once the COMMIT got through or the writes were rolled
// back; senders that batch their work keep it while the gate holds and let
// it go on released, turning it into failures on discarded. It lives on the
// thread that first asks for it, the main thread; calls from other threads
// (a storage of their own) change nothing.
class CommitGate : public QObject
{
    Q_OBJECT
public:
    // The process-wide gate, made on first use.
    static CommitGate *instance();

    bool isHolding() const { return m_openTransactions > 0 && !m_isBypassed; }

    // A transaction with writes was opened; every call is ended by one of
    // the two below.
    void beginWrites();
    // Its COMMIT returned success.
    void endWritesCommitted();
    // It was rolled back as a whole.
    void endWritesDiscarded();

    // A sender whose work for now is done and who holds answers: the
    // storage may commit at once instead of at the end of the event loop's
    // pass. Nothing while the gate does not hold.
    void requestCommit();

signals:
    // The last open transaction ended; discarded tells whether any of the
    // transactions held since the gate began to hold was rolled back.
    void released(bool discarded);
    void commitRequested();

private:
    CommitGate();
    void end(bool discarded);

    int m_openTransactions = 0;
    // Set by the benchmark that measures what holding costs, through
    // QUORIX_BENCH_SEND_BEFORE_COMMIT=1 at start; never in service.
    bool m_isBypassed = false;
    bool m_isDiscarded = false;
};
