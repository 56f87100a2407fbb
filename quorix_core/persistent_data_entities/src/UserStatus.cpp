#include "UserStatus.h"

#include <QDebug>

UserStatus UserStatus::fromInt(int value)
{
    switch (value) {
    case Active:
        return Active;
    case Suspended:
        return Suspended;
    case DeletionInProgress:
        return DeletionInProgress;
    default:
        break;
    }
    qCritical() << "Unexpected intValue:" << value;
    return Suspended;
}

QList<UserStatus> UserStatus::values()
{
    static const QList<UserStatus> all = {
        Active,
        Suspended,
        DeletionInProgress,
    };
    return all;
}

QString UserStatus::name() const
{
    switch (m_value) {
    case Active:
        return QStringLiteral("Active");
    case Suspended:
        return QStringLiteral("Suspended");
    case DeletionInProgress:
        return QStringLiteral("DeletionInProgress");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}

bool UserStatus::isTransitionAllowed(Value newValue) const
{
    if (newValue != Active && newValue != Suspended && newValue != DeletionInProgress) {
        qCritical() << "Unexpected newValue:" << int(newValue);
        return false;
    }
    // An account being deleted may only be suspended again; nothing moves to
    // the status it already has.
    switch (m_value) {
    case Active:
        return newValue == Suspended || newValue == DeletionInProgress;
    case Suspended:
        return newValue == Active || newValue == DeletionInProgress;
    case DeletionInProgress:
        return newValue == Suspended;
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return false;
}
