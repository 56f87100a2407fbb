#include "TextMessagePriority.h"

#include <QDebug>

TextMessagePriority TextMessagePriority::fromInt(int value)
{
    switch (value) {
    case Blocker:
        return Blocker;
    case Critical:
        return Critical;
    case High:
        return High;
    case Normal:
        return Normal;
    case Low:
        return Low;
    case Trivial:
        return Trivial;
    default:
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return Normal;
}

QString TextMessagePriority::name() const
{
    switch (m_value) {
    case Blocker:
        return QStringLiteral("Blocker");
    case Critical:
        return QStringLiteral("Critical");
    case High:
        return QStringLiteral("High");
    case Normal:
        return QStringLiteral("Normal");
    case Low:
        return QStringLiteral("Low");
    case Trivial:
        return QStringLiteral("Trivial");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
