#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class Engine;
class EngineEvent;
class Room;
class UserList;

// The name under which a room is shown to one viewer: a public room's own
// name, or else the members' display names. Names are computed when first
// asked for, kept per room and viewer, recomputed for the pairs already kept
// when the room, its members or their names change, and announced when they
// differ. There is one per engine, owned by it.
class RoomsDisplayNamesWatcher : public QObject
{
    Q_OBJECT
public:
    static RoomsDisplayNamesWatcher *instance(Engine *engine);

    QString roomDisplayName(qint64 roomId, qint64 myUserId);
    // A missing room is logged and shown as its id.
    static QString computeRoomDisplayName(qint64 roomId, qint64 userId, Engine *engine);
    // Recomputes the kept names of the room's current members and signals
    // each one that changed, the last one first.
    void updateRoomDisplayNames(qint64 roomId);

signals:
    void roomDisplayNameChanged(qlonglong roomId, qlonglong myUserId);

public slots:
    void onEngineEvent(const EngineEvent &engineEvent);

private:
    explicit RoomsDisplayNamesWatcher(Engine *engine);

    // Steps after the room was found: the names of a room's members depend
    // on the viewer only in a private room, so a caller with many viewers
    // reads the members once.
    static QString displayNameInRoom(const Room &room, qint64 userId, Engine *engine);
    static QString displayNameFromUsers(const Room &room, const UserList &users, qint64 userId);

    QString cachedName(qint64 roomId, qint64 userId) const;
    void storeName(qint64 roomId, qint64 userId, const QString &name);
    void dropRoom(qint64 roomId);
    void dropAll();

    Engine *m_engine;
    QHash<qint64, QHash<qint64, QString>> m_roomDisplayNames;
};
