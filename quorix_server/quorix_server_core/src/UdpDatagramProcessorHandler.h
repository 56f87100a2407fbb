#pragma once

#include <QObject>

class EngineEvent;
class QuorixServer;
class UdpDatagramProcessor;
class UserSession;

// Keeps the UDP relay in step with the sessions, their keys, echo settings
// and intercom summaries, and with the room memberships that decide who
// hears whom.
class UdpDatagramProcessorHandler : public QObject
{
    Q_OBJECT
public:
    UdpDatagramProcessorHandler(UdpDatagramProcessor *udpDatagramProcessor, QuorixServer *server);

    // Reads every membership again and hands them to the relay. Changes made
    // with the engine's announcements switched off (a user import) must call
    // this once when they are done.
    void reloadUserToRoomRelations();

private:
    void onUserSessionCreated(UserSession *session);
    void onUserSessionIsAboutToBeDestroyed(UserSession *session);
    void onUserSessionUserIntercomSummaryChanged(UserSession *session);
    void onUserSessionClientSettingsChanged(UserSession *session);
    void onUserSessionUdpCryptKeyChanged(UserSession *session);
    void onEngineEvent(const EngineEvent &event);

    UdpDatagramProcessor *m_udpDatagramProcessor;
    QuorixServer *m_server;
};
