/*
 * Converts between numbers, members and names of a status, with a fallback for numbers that belong
 * to no member.
 */
#include "IssueStatus.h"

#include <QDebug>

IssueStatus IssueStatus::fromInt(int value)
{
    switch (value) {
    case Backlog:
        return Backlog;
    case ToDo:
        return ToDo;
    case InProgress:
        return InProgress;
    case ToVerify:
        return ToVerify;
    case Done:
        return Done;
    case Declined:
        return Declined;
    default:
        break;
    }
    // Reached for the gap in the numbering too: 6 is logged and read as Backlog.
    qCritical() << "Unexpected value:" << value;
    return Backlog;
}

QList<IssueStatus> IssueStatus::values()
{
    return {
        Backlog, ToDo, InProgress, ToVerify, Done, Declined,
    };
}

QString IssueStatus::name() const
{
    // Without a default label, compilers can warn when a new member has no name here. A value
    // outside the enumeration falls through to its number as text.
    switch (m_value) {
    case Backlog:
        return QStringLiteral("Backlog");
    case ToDo:
        return QStringLiteral("ToDo");
    case InProgress:
        return QStringLiteral("InProgress");
    case ToVerify:
        return QStringLiteral("ToVerify");
    case Done:
        return QStringLiteral("Done");
    case Declined:
        return QStringLiteral("Declined");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
