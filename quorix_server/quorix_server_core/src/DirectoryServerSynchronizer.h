#pragma once

#include <QObject>
#include <QPointer>

class DirectoryServerSession;
class Engine;
class EngineEvent;
class QTimer;

namespace quorix_server_core_impl {
class DirectoryServerPictureDigests;
}

// Copies the directory's users into the user table at the configured
// interval (at least every 30 s) and at once when the directory options
// change, and suspends the directory users that are gone from it.
class DirectoryServerSynchronizer : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MinimumIntervalMillis = 30000;
    static constexpr int SearchTimeLimitSeconds = 30;

    DirectoryServerSynchronizer(Engine *engine, QObject *parent);

    // The timer's interval for a configured one: at least the minimum, at
    // most what a timer can take.
    static int runIntervalMillis(qint64 configuredMillis);

public slots:
    void startSynchronization();

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onDirectoryServerSessionStateChanged();
    void onDirectoryServerUsersSearchResultsStateChanged();

private:
    void endSession();

    Engine *const m_engine;
    QPointer<DirectoryServerSession> m_session;
    QTimer *m_timer;
    quorix_server_core_impl::DirectoryServerPictureDigests *m_pictureDigests;
};
