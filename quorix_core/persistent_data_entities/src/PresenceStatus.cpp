/*
 * Holds the out-of-line half of the presence type: the logging fallback of the inline fromInt, and
 * the names.
 */
#include "PresenceStatus.h"

#include <QDebug>

// Reached for numbers such as 4, -1 or 32, which fail the member test in fromInt.
PresenceStatus PresenceStatus::fromUnexpectedInt(int value)
{
    // The one decoder whose record carries no source position.
    QMessageLogger().critical() << "Unexpected intValue:" << value;
    return Undefined;
}

QString PresenceStatus::name() const
{
    switch (m_value) {
    case Undefined:
        return QStringLiteral("Undefined");
    case Offline:
        return QStringLiteral("Offline");
    case Available:
        return QStringLiteral("Available");
    case Away:
        return QStringLiteral("Away");
    case BusyWorking:
        return QStringLiteral("BusyWorking");
    case Sleeping:
        return QStringLiteral("Sleeping");
    case BusyMeeting:
        return QStringLiteral("BusyMeeting");
    }
    // Only a Value cast from a number outside the enum gets here.
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}
