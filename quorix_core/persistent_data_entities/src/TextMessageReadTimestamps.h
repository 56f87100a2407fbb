#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Who read a message when: user id to read time (UTC milliseconds), in
// ascending user id. Its byte form is raw 16-byte pairs without a header.
class TextMessageReadTimestamps
{
public:
    TextMessageReadTimestamps() = default;

    void insert(qint64 userId, qint64 readUtcMillis)
    {
        m_readUtcMillisByUserId.insert(userId, readUtcMillis);
    }
    qsizetype remove(qint64 userId) { return m_readUtcMillisByUserId.remove(userId); }
    bool contains(qint64 userId) const { return m_readUtcMillisByUserId.contains(userId); }
    void clear() { m_readUtcMillisByUserId.clear(); }
    QList<qint64> userIds() const { return m_readUtcMillisByUserId.keys(); }
    // The user's read time, or defaultValue when the user has not read it.
    qint64 readUtcMillis(qint64 userId, qint64 defaultValue = 0) const
    {
        return m_readUtcMillisByUserId.value(userId, defaultValue);
    }
    qsizetype size() const { return m_readUtcMillisByUserId.size(); }
    bool isEmpty() const { return m_readUtcMillisByUserId.isEmpty(); }

    bool operator==(const TextMessageReadTimestamps &other) const
    {
        return m_readUtcMillisByUserId == other.m_readUtcMillisByUserId;
    }
    bool operator!=(const TextMessageReadTimestamps &other) const { return !(*this == other); }

    static TextMessageReadTimestamps fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    QString toString() const;

private:
    QMap<qint64, qint64> m_readUtcMillisByUserId;
};
