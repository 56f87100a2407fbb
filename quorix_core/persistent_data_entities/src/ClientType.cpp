/*
 * Maps numbers to client platforms and platforms to names, logging a number that matches no case;
 * a new enumerator needs a case in both switches.
 */
#include "ClientType.h"

#include <QDebug>

ClientType ClientType::fromInt(int value)
{
    // Compared as a full int, before any narrowing to qint8: 257 goes to the default and does not
    // wrap round to 1, Windows.
    switch (value) {
    case Unknown:
        return Unknown;
    case Windows:
        return Windows;
    case MacOS:
        return MacOS;
    case LinuxDesktop:
        return LinuxDesktop;
    case Android:
        return Android;
    case iOS:
        return iOS;
    case Web:
        return Web;
    default:
        break;
    }
    qCritical() << "Unexpected intValue:" << value;
    return Unknown;
}

QString ClientType::name() const
{
    switch (m_value) {
    case Unknown:
        return QStringLiteral("Unknown");
    case Windows:
        return QStringLiteral("Windows");
    case MacOS:
        return QStringLiteral("MacOS");
    case LinuxDesktop:
        return QStringLiteral("LinuxDesktop");
    case Android:
        return QStringLiteral("Android");
    case iOS:
        return QStringLiteral("iOS");
    case Web:
        return QStringLiteral("Web");
    }
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}
