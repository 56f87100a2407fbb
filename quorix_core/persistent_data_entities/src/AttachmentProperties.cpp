/*
 * Converts attachment properties to and from a keyed map blob.
 */
#include "AttachmentProperties.h"

#include "prime/ToStringBuilder.h"
#include "serialization/ArgMap.h"

namespace {
// Written into the blobs, so under another number the flag in existing blobs would no longer be
// found.
constexpr qint16 kHasThumbnailKey = 1;
}

bool AttachmentProperties::fromByteArray(const QByteArray &blob, AttachmentProperties *out)
{
    ArgMap map;
    if (!ArgMap::fromByteArray(blob, &map)) {
        return false;
    }
    // A valid map without this key sets the flag to false, even if out held true before.
    out->m_hasThumbnail = map.value(kHasThumbnailKey, false);
    return true;
}

// Ignores the result of the parse, which is sound because a failed one leaves the defaults in
// place.
AttachmentProperties AttachmentProperties::fromByteArray(const QByteArray &blob)
{
    AttachmentProperties properties;
    fromByteArray(blob, &properties);
    return properties;
}

QByteArray AttachmentProperties::toByteArray() const
{
    ArgMap map;
    map.setValue(kHasThumbnailKey, m_hasThumbnail);
    return map.toByteArray();
}

QString AttachmentProperties::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentProperties"));
    b.add(QStringLiteral("m_hasThumbnail"), m_hasThumbnail);
    return b.toString();
}
