#include "TextMessageType.h"

#include <QDebug>

TextMessageType TextMessageType::fromInt(int value)
{
    switch (value) {
    case Regular:
        return Regular;
    case Issue:
        return Issue;
    case Meeting:
        return Meeting;
    default:
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return Regular;
}

QString TextMessageType::name() const
{
    switch (m_value) {
    case Regular:
        return QStringLiteral("Regular");
    case Issue:
        return QStringLiteral("Issue");
    case Meeting:
        return QStringLiteral("Meeting");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
