#pragma once

#include <QByteArray>

#include "UserSessionSnapshotProperties.h"

// The stored form of a logged-in session. No debug text: it holds the
// session id.
class UserSessionSnapshot
{
public:
    UserSessionSnapshot(const QByteArray &userSessionId, qint64 userId,
                        const UserSessionSnapshotProperties &properties,
                        qint64 lastAccessedByClientUtcMillis);

    bool isNull() const { return m_isNull; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    qint64 userId() const { return m_userId; }
    const UserSessionSnapshotProperties &properties() const { return m_properties; }
    qint64 lastAccessedByClientUtcMillis() const { return m_lastAccessedByClientUtcMillis; }

    bool operator==(const UserSessionSnapshot &other) const = default;

private:
    bool m_isNull;
    QByteArray m_userSessionId;
    qint64 m_userId;
    UserSessionSnapshotProperties m_properties;
    qint64 m_lastAccessedByClientUtcMillis;
};
