/*
 * Keeps two indexes in step: an ordered map from user to token, which is what gets stored, and a
 * hash from token bytes to user, which answers lookups. Only insert adds entries to them, so
 * reading stored bytes runs each token through insert and rebuilds the hash on the way.
 */
#include "WebApiAccessTokens.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"

void WebApiAccessTokens::insert(const WebApiAccessToken &token)
{
    if (token.isNull()) {
        qCritical() << "token.isNull()";
        return;
    }
    const auto previous = m_userIdToTokenMap.constFind(token.userId());
    if (previous != m_userIdToTokenMap.cend()) {
        // A renewed token must end the old one's validity now, not only after
        // the set has been stored and read back.
        const auto reverse = m_tokenToUserIdHash.constFind(previous->token());
        // If users 7 and 9 hold the same bytes and the hash names 9, renewing the token of 7 must
        // leave the entry of 9 in place.
        if (reverse != m_tokenToUserIdHash.cend() && reverse.value() == token.userId()) {
            m_tokenToUserIdHash.erase(reverse);
        }
    }
    m_userIdToTokenMap.insert(token.userId(), token);
    m_tokenToUserIdHash.insert(token.token(), token.userId());
}

qint64 WebApiAccessTokens::userIdByToken(const QByteArray &token) const
{
    // Empty bytes are never a token: a request without a bearer must not
    // match a stored token that lost its bytes.
    if (token.isEmpty()) {
        return -1;
    }
    return m_tokenToUserIdHash.value(token, -1);
}

QByteArray WebApiAccessTokens::toByteArray() const
{
    ArgList args;
    for (const WebApiAccessToken &token : m_userIdToTokenMap) {
        args.addByteArray(token.toByteArray());
    }
    return args.toByteArray();
}

bool WebApiAccessTokens::fromByteArray(const QByteArray &bytes, WebApiAccessTokens *out)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Wrong args";
        return false;
    }
    // Filled aside and assigned at the end, so a failure leaves out as it was.
    WebApiAccessTokens tokens;
    for (qint64 i = 0; i < args.count(); ++i) {
        QByteArray tokenBytes;
        if (!args.getByteArray(i, &tokenBytes)) {
            qCritical() << "Wrong args";
            return false;
        }
        const WebApiAccessToken token = WebApiAccessToken::fromByteArray(tokenBytes);
        // A token that reads back null is skipped, while an unreadable list fails the load.
        if (!token.isNull()) {
            tokens.insert(token);
        }
    }
    *out = tokens;
    return true;
}

WebApiAccessTokens WebApiAccessTokens::fromByteArray(const QByteArray &bytes)
{
    WebApiAccessTokens tokens;
    // On failure tokens stays empty, which the caller cannot tell from an empty stored set.
    fromByteArray(bytes, &tokens);
    return tokens;
}

QString WebApiAccessTokens::toString() const
{
    ToStringBuilder b(QStringLiteral("WebApiAccessTokens"));
    b.add(QStringLiteral("m_userIdToTokenMap.size()"), qint64(m_userIdToTokenMap.size()));
    return b.toString();
}
