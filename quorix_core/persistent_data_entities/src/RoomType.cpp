/*
 * Maps numbers to room types and types to names, logging a number outside the table and falling
 * back to Private or to the number as text.
 */
#include "RoomType.h"

#include <QDebug>

RoomType RoomType::fromInt(int value)
{
    switch (value) {
    case Private:
        return Private;
    case Public:
        return Public;
    default:
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return Private;
}

QString RoomType::name() const
{
    switch (m_value) {
    case Private:
        return QStringLiteral("Private");
    case Public:
        return QStringLiteral("Public");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
