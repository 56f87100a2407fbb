#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "DateTimeDuration.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMessagePriority.h"
#include "TextMessageReadTimestamps.h"
#include "TextMessageUserReactions.h"

// The extra fields of a message, stored as one property-map blob so that a
// field added later reads as its default from older rows.
class TextMessageProperties
{
public:
    TextMessageProperties() = default;

    TextMessagePriority priority() const { return m_priority; }
    void setPriority(TextMessagePriority priority) { m_priority = priority; }
    qint64 lastEditedUtcMillis() const { return m_lastEditedUtcMillis; }
    void setLastEditedUtcMillis(qint64 utcMillis) { m_lastEditedUtcMillis = utcMillis; }
    const TextMessageReadTimestamps &textMessageReadTimestamps() const
    {
        return m_textMessageReadTimestamps;
    }
    TextMessageReadTimestamps &textMessageReadTimestamps() { return m_textMessageReadTimestamps; }
    void setTextMessageReadTimestamps(const TextMessageReadTimestamps &timestamps)
    {
        m_textMessageReadTimestamps = timestamps;
    }
    IssueType issueType() const { return m_issueType; }
    void setIssueType(IssueType issueType) { m_issueType = issueType; }
    IssueStatus issueStatus() const { return m_issueStatus; }
    void setIssueStatus(IssueStatus issueStatus) { m_issueStatus = issueStatus; }
    const QList<qint64> &issueAssignees() const { return m_issueAssignees; }
    void setIssueAssignees(const QList<qint64> &assignees) { m_issueAssignees = assignees; }
    const DateTimeDuration &dateTimeDuration() const { return m_dateTimeDuration; }
    void setDateTimeDuration(const DateTimeDuration &duration) { m_dateTimeDuration = duration; }
    qint64 repliedToTextMessageId() const { return m_repliedToTextMessageId; }
    void setRepliedToTextMessageId(qint64 id) { m_repliedToTextMessageId = id; }
    const TextMessageUserReactions &textMessageUserReactions() const
    {
        return m_textMessageUserReactions;
    }
    TextMessageUserReactions &textMessageUserReactions() { return m_textMessageUserReactions; }
    void setTextMessageUserReactions(const TextMessageUserReactions &reactions)
    {
        m_textMessageUserReactions = reactions;
    }

    bool operator==(const TextMessageProperties &other) const;
    bool operator!=(const TextMessageProperties &other) const { return !(*this == other); }

    static TextMessageProperties fromByteArray(const QByteArray &blob);
    QByteArray toByteArray() const;
    // Decodes only the read marks, for callers that need nothing else.
    static TextMessageReadTimestamps textMessageReadTimestampsFromByteArray(const QByteArray &blob);

    QString toString() const;

private:
    TextMessagePriority m_priority = TextMessagePriority::Normal;
    qint64 m_lastEditedUtcMillis = 0;
    TextMessageReadTimestamps m_textMessageReadTimestamps;
    IssueType m_issueType = IssueType::Task;
    IssueStatus m_issueStatus = IssueStatus::Backlog;
    QList<qint64> m_issueAssignees;
    DateTimeDuration m_dateTimeDuration;
    qint64 m_repliedToTextMessageId = -1;
    TextMessageUserReactions m_textMessageUserReactions;
};
