#pragma once

#include <QList>
#include <QString>

#include "TextMessage.h"

// Messages in the order in which the list was filled.
class TextMessageList : public QList<TextMessage>
{
public:
    TextMessageList() = default;
    explicit TextMessageList(const TextMessage &textMessage) { append(textMessage); }
    TextMessageList(const QList<TextMessage> &other)
        : QList<TextMessage>(other)
    { }

    QList<qint64> textMessageIds() const;
    // Ascending meeting start; a message without a meeting time counts as
    // start 0. Equal starts keep their order, so the same messages always
    // reach clients in the same order.
    void sortByMeetingDateTime();

    QString toString() const;
};
