#pragma once

#include <QList>
#include <QObject>

class Engine;
class EngineEvent;

// The ids of the users holding the administrator role, read from the users
// once and then kept current from the engine's user events, so that what
// goes to "every administrator" (presence, pictures) costs no pass over all
// users for each change.
class AdministratorUserIds : public QObject
{
    Q_OBJECT
public:
    AdministratorUserIds(Engine *engine, QObject *parent);

    // Ascending.
    const QList<qint64> &userIds() const { return m_userIds; }

private:
    void onEngineEvent(const EngineEvent &event);
    void set(qint64 userId, bool isAdmin);

    Engine *m_engine;
    QList<qint64> m_userIds;
};
