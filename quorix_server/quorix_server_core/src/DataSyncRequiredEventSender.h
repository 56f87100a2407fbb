#pragma once

#include <QList>
#include <QObject>
#include <QSet>

class EngineEventHandler;
class QTimer;
class QuorixServer;

// Collects the users whose clients must synchronise their lists again and,
// once the changes have paused for kDelayMillis, sends each connection of
// each collected user one DataSyncRequiredEvent: a burst of changes costs a
// client one event, however many changes it holds.
class DataSyncRequiredEventSender : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDelayMillis = 100;

    DataSyncRequiredEventSender(QuorixServer *server, EngineEventHandler *parent);

    // Every further change restarts the wait; an empty list with nothing
    // pending starts nothing.
    void schedule(const QList<qint64> &userIds);

public slots:
    void onService();

private:
    QuorixServer *m_server;
    QSet<qint64> m_pendingUserIds;
    QTimer *m_timer;
};
