#include "TextMessageList.h"

#include <QStringList>
#include <algorithm>

QList<qint64> TextMessageList::textMessageIds() const
{
    QList<qint64> ids;
    ids.reserve(size());
    for (const TextMessage &textMessage : *this) {
        ids.append(textMessage.textMessageId());
    }
    return ids;
}

void TextMessageList::sortByMeetingDateTime()
{
    std::stable_sort(begin(), end(), [](const TextMessage &a, const TextMessage &b) {
        return a.properties().dateTimeDuration().dateTimeUtcMillis()
            < b.properties().dateTimeDuration().dateTimeUtcMillis();
    });
}

QString TextMessageList::toString() const
{
    QStringList texts;
    texts.reserve(size());
    for (const TextMessage &textMessage : *this) {
        texts.append(textMessage.toString());
    }
    return QStringLiteral("TextMessageList[") + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
