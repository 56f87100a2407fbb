#pragma once

#include <QList>
#include <QString>

// A set of room ids, kept sorted and without repeats.
class IntercomPeers
{
public:
    IntercomPeers() = default;
    explicit IntercomPeers(const QList<qint64> &roomIds);

    const QList<qint64> &roomIds() const { return m_roomIds; }

    bool operator==(const IntercomPeers &other) const { return m_roomIds == other.m_roomIds; }
    bool operator!=(const IntercomPeers &other) const { return !(*this == other); }

    QString toString() const;

private:
    QList<qint64> m_roomIds;
};
