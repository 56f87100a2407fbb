#include "TextMessageProperties.h"

#include "prime/ToStringBuilder.h"
#include "serialization/ArgMap.h"

namespace {

enum Key : qint16 {
    PriorityKey = 1,
    LastEditedUtcMillisKey = 2,
    ReadTimestampsKey = 3,
    IssueTypeKey = 4,
    IssueStatusKey = 5,
    IssueAssigneesKey = 6,
    DateTimeDurationKey = 7,
    RepliedToTextMessageIdKey = 8,
    ReactionsKey = 9,
};

// A missing enumeration key reads as -1, which the enumeration reports and
// replaces by its fallback.
constexpr qint8 kMissingEnumValue = -1;

} // namespace

bool TextMessageProperties::operator==(const TextMessageProperties &other) const
{
    return m_priority == other.m_priority && m_lastEditedUtcMillis == other.m_lastEditedUtcMillis
        && m_textMessageReadTimestamps == other.m_textMessageReadTimestamps
        && m_issueType == other.m_issueType && m_issueStatus == other.m_issueStatus
        && m_issueAssignees == other.m_issueAssignees
        && m_dateTimeDuration == other.m_dateTimeDuration
        && m_repliedToTextMessageId == other.m_repliedToTextMessageId
        && m_textMessageUserReactions == other.m_textMessageUserReactions;
}

TextMessageProperties TextMessageProperties::fromByteArray(const QByteArray &blob)
{
    TextMessageProperties properties;
    ArgMap map;
    if (!ArgMap::fromByteArray(blob, &map)) {
        return properties;
    }
    properties.m_priority = TextMessagePriority::fromInt(map.value(PriorityKey, kMissingEnumValue));
    properties.m_lastEditedUtcMillis = map.value(LastEditedUtcMillisKey, qint64(0));
    properties.m_textMessageReadTimestamps
        = TextMessageReadTimestamps::fromByteArray(map.value(ReadTimestampsKey, QByteArray()));
    properties.m_issueType = IssueType::fromInt(map.value(IssueTypeKey, kMissingEnumValue));
    properties.m_issueStatus = IssueStatus::fromInt(map.value(IssueStatusKey, kMissingEnumValue));
    properties.m_issueAssignees = map.value(IssueAssigneesKey, QVector<qint64>());
    properties.m_dateTimeDuration
        = DateTimeDuration::fromByteArray(map.value(DateTimeDurationKey, QByteArray()));
    properties.m_repliedToTextMessageId = map.value(RepliedToTextMessageIdKey, qint64(-1));
    properties.m_textMessageUserReactions
        = TextMessageUserReactions::fromByteArray(map.value(ReactionsKey, QByteArray()));
    return properties;
}

QByteArray TextMessageProperties::toByteArray() const
{
    ArgMap map;
    map.setValue(PriorityKey, qint8(m_priority.value()));
    map.setValue(LastEditedUtcMillisKey, m_lastEditedUtcMillis);
    map.setValue(ReadTimestampsKey, m_textMessageReadTimestamps.toByteArray());
    map.setValue(IssueTypeKey, qint8(m_issueType.value()));
    map.setValue(IssueStatusKey, qint8(m_issueStatus.value()));
    map.setValue(IssueAssigneesKey, QVector<qint64>(m_issueAssignees));
    map.setValue(DateTimeDurationKey, m_dateTimeDuration.toByteArray());
    map.setValue(RepliedToTextMessageIdKey, m_repliedToTextMessageId);
    map.setValue(ReactionsKey, m_textMessageUserReactions.toByteArray());
    return map.toByteArray();
}

TextMessageReadTimestamps
TextMessageProperties::textMessageReadTimestampsFromByteArray(const QByteArray &blob)
{
    ArgMap map;
    if (!ArgMap::fromByteArray(blob, &map)) {
        return TextMessageReadTimestamps();
    }
    return TextMessageReadTimestamps::fromByteArray(map.value(ReadTimestampsKey, QByteArray()));
}

QString TextMessageProperties::toString() const
{
    ToStringBuilder b(QStringLiteral("TextMessageProperties"));
    b.add(QStringLiteral("m_priority.name()"), m_priority.name());
    b.add(QStringLiteral("m_lastEditedUtcMillis"), m_lastEditedUtcMillis);
    b.add(QStringLiteral("m_textMessageReadTimestamps.toString()"),
          m_textMessageReadTimestamps.toString());
    b.add(QStringLiteral("m_issueType.name()"), m_issueType.name());
    b.add(QStringLiteral("m_issueStatus.name()"), m_issueStatus.name());
    b.add(QStringLiteral("m_issueAssignees"), QVector<qint64>(m_issueAssignees));
    b.add(QStringLiteral("m_dateTimeDuration.toDebugString()"), m_dateTimeDuration.toDebugString());
    b.add(QStringLiteral("m_repliedToTextMessageId"), m_repliedToTextMessageId);
    return b.toString();
}
