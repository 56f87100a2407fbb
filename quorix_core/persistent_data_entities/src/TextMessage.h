#pragma once

#include <QString>

#include "TextMarkupType.h"
#include "TextMessageProperties.h"
#include "TextMessageType.h"

// One chat message. A parent id above 0 makes it a reply in the discussion
// of that top-level message.
class TextMessage
{
public:
    TextMessage() = default;
    TextMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                TextMessageType textMessageType, TextMarkupType textMarkupType, const QString &text,
                const TextMessageProperties &properties, qint64 createdUtcMillis,
                qint64 lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 textMessageId() const { return m_textMessageId; }
    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }
    TextMarkupType textMarkupType() const { return m_textMarkupType; }
    const QString &text() const { return m_text; }
    const TextMessageProperties &properties() const { return m_properties; }
    TextMessageProperties &properties() { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    bool isInDiscussion() const { return m_parentTextMessageId > 0; }
    bool hasSameIds(const TextMessage &other) const;
    static bool isValidTextMessageId(qint64 id) { return id > 0; }

    // After a change the acting user has read the new state and nobody else.
    void markModifiedBy(qint64 userId);

    void setLastModifiedUtcMillis(qint64 utcMillis) { m_lastModifiedUtcMillis = utcMillis; }
    void setText(const QString &text) { m_text = text; }
    void setTextMarkupType(TextMarkupType type) { m_textMarkupType = type; }
    void setTextMessageType(TextMessageType type) { m_textMessageType = type; }

    bool operator==(const TextMessage &other) const;
    bool operator!=(const TextMessage &other) const { return !(*this == other); }

    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_textMessageId = 0;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    qint64 m_parentTextMessageId = 0;
    TextMessageType m_textMessageType = TextMessageType::Regular;
    TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
    QString m_text;
    TextMessageProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};
