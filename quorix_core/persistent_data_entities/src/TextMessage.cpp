#include "TextMessage.h"

#include <QDateTime>

#include "prime/ToStringBuilder.h"

TextMessage::TextMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                         qint64 parentTextMessageId, TextMessageType textMessageType,
                         TextMarkupType textMarkupType, const QString &text,
                         const TextMessageProperties &properties, qint64 createdUtcMillis,
                         qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_textMessageId(textMessageId)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_textMessageType(textMessageType)
    , m_textMarkupType(textMarkupType)
    , m_text(text)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{ }

bool TextMessage::hasSameIds(const TextMessage &other) const
{
    return m_textMessageId == other.m_textMessageId && m_userId == other.m_userId
        && m_roomId == other.m_roomId && m_parentTextMessageId == other.m_parentTextMessageId;
}

void TextMessage::markModifiedBy(qint64 userId)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_lastModifiedUtcMillis = now;
    TextMessageReadTimestamps &timestamps = m_properties.textMessageReadTimestamps();
    timestamps.clear();
    timestamps.insert(userId, now);
}

bool TextMessage::operator==(const TextMessage &other) const
{
    return m_isNull == other.m_isNull && hasSameIds(other)
        && m_textMessageType == other.m_textMessageType
        && m_textMarkupType == other.m_textMarkupType && m_text == other.m_text
        && m_properties == other.m_properties && m_createdUtcMillis == other.m_createdUtcMillis
        && m_lastModifiedUtcMillis == other.m_lastModifiedUtcMillis;
}

QString TextMessage::toString() const
{
    ToStringBuilder b(QStringLiteral("TextMessage"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_textMessageId"), m_textMessageId);
    b.add(QStringLiteral("m_userId"), m_userId);
    b.add(QStringLiteral("m_roomId"), m_roomId);
    b.add(QStringLiteral("m_parentTextMessageId"), m_parentTextMessageId);
    b.add(QStringLiteral("m_textMessageType.name()"), m_textMessageType.name());
    b.add(QStringLiteral("m_textMarkupType.name()"), m_textMarkupType.name());
    // Message bodies stay out of the logs; the length is enough to debug with.
    b.addSecret(QStringLiteral("m_text"), m_text);
    b.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    b.add(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    b.add(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return b.toString();
}
