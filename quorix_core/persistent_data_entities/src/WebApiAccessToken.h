#pragma once

#include <QByteArray>

// One user's web API access token. The bytes are the digest of what the
// client presents, never the presented value itself.
class WebApiAccessToken
{
public:
    WebApiAccessToken();
    WebApiAccessToken(qint64 userId, qint64 expireUtcInMillis, const QByteArray &token);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    qint64 expireUtcInMillis() const { return m_expireUtcInMillis; }
    const QByteArray &token() const { return m_token; }

    bool operator==(const WebApiAccessToken &other) const = default;

    QByteArray toByteArray() const;
    static WebApiAccessToken fromByteArray(const QByteArray &bytes);

private:
    bool m_isNull;
    qint64 m_userId;
    qint64 m_expireUtcInMillis;
    QByteArray m_token;
};
