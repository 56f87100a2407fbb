/*
 * Converts between numbers, members and names of an issue type, with a fallback for numbers that
 * belong to no member.
 */
#include "IssueType.h"

#include <QDebug>

IssueType IssueType::fromInt(int value)
{
    switch (value) {
    case Task:
        return Task;
    case Subtask:
        return Subtask;
    case Bug:
        return Bug;
    case Epic:
        return Epic;
    case Story:
        return Story;
    case FeatureRequest:
        return FeatureRequest;
    case MergeRequest:
        return MergeRequest;
    default:
        break;
    }
    // 0 and 8 both end here, just outside the range, and are read as Task.
    qCritical() << "Unexpected value:" << value;
    return Task;
}

QList<IssueType> IssueType::values()
{
    // Built once; each call returns a copy that shares the data until someone changes it.
    static const QList<IssueType> all = {
        Task, Subtask, Bug, Epic, Story, FeatureRequest, MergeRequest,
    };
    return all;
}

QString IssueType::name() const
{
    // Without a default label, compilers can warn when a new member has no name here. A value
    // outside the enumeration gives its number as text.
    switch (m_value) {
    case Task:
        return QStringLiteral("Task");
    case Subtask:
        return QStringLiteral("Subtask");
    case Bug:
        return QStringLiteral("Bug");
    case Epic:
        return QStringLiteral("Epic");
    case Story:
        return QStringLiteral("Story");
    case FeatureRequest:
        return QStringLiteral("FeatureRequest");
    case MergeRequest:
        return QStringLiteral("MergeRequest");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
