/*
 * Converts numbers to permission states and back to names, and lists the states in number order.
 */
#include "PermissionState.h"

#include <QDebug>

PermissionState PermissionState::fromInt(int value)
{
    // The members are 0 to 2: a range test, no jump, for records read by
    // the thousand.
    if (value >= Denied && value <= Inherited) {
        // The cast is valid only while the members have no gaps, since the test above checks just
        // the two ends.
        return Value(value);
    }
    qCritical() << "Unexpected intValue:" << value;
    return Inherited;
}

QList<PermissionState> PermissionState::values()
{
    // Built on the first call; callers get an implicitly shared copy, so changing theirs leaves
    // this list intact.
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
