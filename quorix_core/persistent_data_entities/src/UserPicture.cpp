#include "UserPicture.h"

#include "prime/ToStringBuilder.h"

UserPicture::UserPicture(qint64 userId, const QByteArray &imageData,
                         const UserPictureProperties &properties, qint64 createdUtcMillis,
                         qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_userId(userId)
    , m_imageData(imageData)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{ }

bool UserPicture::operator==(const UserPicture &other) const
{
    return m_isNull == other.m_isNull && m_userId == other.m_userId
        && m_imageData == other.m_imageData && m_properties == other.m_properties
        && m_createdUtcMillis == other.m_createdUtcMillis
        && m_lastModifiedUtcMillis == other.m_lastModifiedUtcMillis;
}

QString UserPicture::toString() const
{
    ToStringBuilder builder(QStringLiteral("UserPicture"));
    builder.add(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_imageData.length()"), qint64(m_imageData.size()));
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.add(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    builder.add(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}
