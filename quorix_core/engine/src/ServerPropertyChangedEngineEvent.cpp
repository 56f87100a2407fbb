/*
 * Holds its own copies of the new and the old property, so both forms stay readable however the
 * stored setting changes later.
 */
#include "ServerPropertyChangedEngineEvent.h"

#include "prime/ToStringBuilder.h"

ServerPropertyChangedEngineEvent::ServerPropertyChangedEngineEvent(
    const ServerProperty &serverProperty, const ServerProperty &oldServerProperty)
    : EngineEvent(EngineEventType::ServerPropertyChanged)
    , m_serverProperty(serverProperty)
    , m_oldServerProperty(oldServerProperty)
{ }

QString ServerPropertyChangedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("ServerPropertyChangedEngineEvent"));
    // Goes through the property's own toString(), the form that leaves secrets out.
    b.add(QStringLiteral("m_serverProperty.toString()"), m_serverProperty.toString());
    b.add(QStringLiteral("m_oldServerProperty.toString()"), m_oldServerProperty.toString());
    return b.toString();
}
