#include "UdpDatagramProcessorHandler.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "QuorixServer.h"
#include "UdpDatagramProcessor.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

UdpDatagramProcessorHandler::UdpDatagramProcessorHandler(UdpDatagramProcessor *udpDatagramProcessor,
                                                         QuorixServer *server)
    : QObject(server)
    , m_udpDatagramProcessor(udpDatagramProcessor)
    , m_server(server)
{
    // Other server-wide objects find this one by its name, as they find
    // their siblings.
    setObjectName(QStringLiteral("UdpDatagramProcessorHandler"));
    reloadUserToRoomRelations();

    UserSessionPool *sessions = server->userSessionPool();
    connect(sessions, &UserSessionPool::userSessionCreated, this,
            &UdpDatagramProcessorHandler::onUserSessionCreated);
    connect(sessions, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            &UdpDatagramProcessorHandler::onUserSessionIsAboutToBeDestroyed);
    connect(sessions, &UserSessionPool::userSessionUserIntercomSummaryChanged, this,
            &UdpDatagramProcessorHandler::onUserSessionUserIntercomSummaryChanged);
    connect(sessions, &UserSessionPool::userSessionClientSettingsChanged, this,
            &UdpDatagramProcessorHandler::onUserSessionClientSettingsChanged);
    connect(sessions, &UserSessionPool::userSessionUdpCryptKeyChanged, this,
            &UdpDatagramProcessorHandler::onUserSessionUdpCryptKeyChanged);
    connect(server->engine(), &Engine::engineEvent, this,
            &UdpDatagramProcessorHandler::onEngineEvent);
}

void UdpDatagramProcessorHandler::reloadUserToRoomRelations()
{
    m_udpDatagramProcessor->setUserToRoomRelationMap(
        m_server->engine()->userToRoomRelationEngine()->selectAllUserToRoomRelations());
}

void UdpDatagramProcessorHandler::onUserSessionCreated(UserSession *session)
{
    m_udpDatagramProcessor->createUdpConnection(session->userId(), session->userSessionId(),
                                                session->userSessionIdHash());
}

void UdpDatagramProcessorHandler::onUserSessionIsAboutToBeDestroyed(UserSession *session)
{
    m_udpDatagramProcessor->deleteUdpConnection(session->userSessionId());
}

void UdpDatagramProcessorHandler::onUserSessionUserIntercomSummaryChanged(UserSession *session)
{
    m_udpDatagramProcessor->setUserIntercomSummary(session->userSessionId(),
                                                   session->userIntercomSummary());
}

void UdpDatagramProcessorHandler::onUserSessionClientSettingsChanged(UserSession *session)
{
    m_udpDatagramProcessor->setVoiceEchoEnabled(
        session->userSessionId(), session->userSessionSettings().isVoiceEchoEnabled());
}

void UdpDatagramProcessorHandler::onUserSessionUdpCryptKeyChanged(UserSession *session)
{
    m_udpDatagramProcessor->setUdpCryptKey(session->userSessionId(), session->udpCryptKey());
}

void UdpDatagramProcessorHandler::onEngineEvent(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationCreated:
    case EngineEventType::UserToRoomRelationUpdated:
    case EngineEventType::UserToRoomRelationDeleted:
    // These three change memberships without a membership event of their
    // own: a new room brings its members, a deleted room or user takes
    // theirs away.
    case EngineEventType::RoomCreated:
    case EngineEventType::RoomDeleted:
    case EngineEventType::UserDeleted:
        reloadUserToRoomRelations();
        break;
    default:
        break;
    }
}
