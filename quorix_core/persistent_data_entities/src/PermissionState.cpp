#include "PermissionState.h"

#include <QDebug>

PermissionState PermissionState::fromInt(int value)
{
    switch (value) {
    case Denied:
        return Denied;
    case Granted:
        return Granted;
    case Inherited:
        return Inherited;
    default:
        break;
    }
    qCritical() << "Unexpected intValue:" << value;
    return Inherited;
}

QList<PermissionState> PermissionState::values()
{
    static const QList<PermissionState> all = {
        Denied,
        Granted,
        Inherited,
    };
    return all;
}

QString PermissionState::name() const
{
    switch (m_value) {
    case Denied:
        return QStringLiteral("Denied");
    case Granted:
        return QStringLiteral("Granted");
    case Inherited:
        return QStringLiteral("Inherited");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
