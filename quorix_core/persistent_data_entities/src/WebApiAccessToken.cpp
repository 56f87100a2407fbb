/*
 * Builds access tokens and turns them into bytes and back, with the user id, expiry time and token
 * bytes held as three positional arguments.
 */
#include "WebApiAccessToken.h"

#include <QDebug>

#include "serialization/ArgList.h"

// Null is a flag of its own, so user id 0 in a token built from values does not make it null.
WebApiAccessToken::WebApiAccessToken()
    : m_isNull(true)
    , m_userId(0)
    , m_expireUtcInMillis(0)
{ }

WebApiAccessToken::WebApiAccessToken(qint64 userId, qint64 expireUtcInMillis,
                                     const QByteArray &token)
    : m_isNull(false)
    , m_userId(userId)
    , m_expireUtcInMillis(expireUtcInMillis)
    , m_token(token)
{ }

QByteArray WebApiAccessToken::toByteArray() const
{
    if (m_isNull) {
        return QByteArray();
    }
    ArgList args;
    args.addInt64(m_userId);
    args.addInt64(m_expireUtcInMillis);
    args.addByteArray(m_token);
    return args.toByteArray();
}

WebApiAccessToken WebApiAccessToken::fromByteArray(const QByteArray &bytes)
{
    ArgList args;
    qint64 userId = 0;
    qint64 expireUtcInMillis = 0;
    QByteArray token;
    // The list is not printed: it holds the token bytes.
    if (!ArgList::fromByteArray(bytes, &args) || !args.getInt64(0, &userId)
        || !args.getInt64(1, &expireUtcInMillis) || !args.getByteArray(2, &token)) {
        qCritical() << "Wrong args";
        // Unreadable bytes come back as a null token, so callers must test isNull() before using
        // the fields.
        return WebApiAccessToken();
    }
    return WebApiAccessToken(userId, expireUtcInMillis, token);
}
