#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

#include "WebApiAccessToken.h"

// The server-wide set of web API access tokens, at most one per user, with a
// reverse lookup from token bytes to the user for authentication.
class WebApiAccessTokens
{
public:
    WebApiAccessTokens() = default;

    // Makes the token the user's only one: a token it replaces stops
    // resolving at once. A null token is refused.
    void insert(const WebApiAccessToken &token);
    // The user holding exactly these token bytes, or -1.
    qint64 userIdByToken(const QByteArray &token) const;

    const QMap<qint64, WebApiAccessToken> &userIdToTokenMap() const { return m_userIdToTokenMap; }

    bool operator==(const WebApiAccessTokens &other) const = default;

    QByteArray toByteArray() const;
    static bool fromByteArray(const QByteArray &bytes, WebApiAccessTokens *out);
    static WebApiAccessTokens fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    QMap<qint64, WebApiAccessToken> m_userIdToTokenMap;
    QHash<QByteArray, qint64> m_tokenToUserIdHash;
};
