#include "UserPictureProperties.h"

#include "prime/ToStringBuilder.h"

UserPictureProperties UserPictureProperties::fromByteArray(const QByteArray &bytes)
{
    Q_UNUSED(bytes);
    return UserPictureProperties();
}

QString UserPictureProperties::toString() const
{
    return ToStringBuilder(QStringLiteral("UserPictureProperties")).toString();
}
