#pragma once

#include <QObject>

#include <memory>

#include <signal.h>

class QSocketNotifier;

namespace quorix_server_app_impl {

// Turns SIGTERM and SIGINT into a signal on the main thread's event loop.
// The handler only writes one byte into a pipe; everything else happens when
// the loop reads it. One instance per process; the previous handlers return
// when it ends.
class QuitSignalNotifier : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignalNotifier(QObject *parent = nullptr);
    ~QuitSignalNotifier() override;

    // False when the pipe or the handlers could not be set up.
    bool isInstalled() const { return m_isInstalled; }

signals:
    void quitRequested(int signalNumber);

private:
    static void onSignal(int signalNumber);
    void onReadable();

    bool m_isInstalled = false;
    // Ends before the pipe closes.
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previousTermAction;
    struct sigaction m_previousIntAction;
};

} // namespace quorix_server_app_impl
