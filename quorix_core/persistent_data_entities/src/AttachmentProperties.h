#pragma once

#include <QByteArray>
#include <QString>

// The further properties of an attachment, stored as a property-map blob.
class AttachmentProperties
{
public:
    AttachmentProperties() = default;

    bool hasThumbnail() const { return m_hasThumbnail; }
    void setHasThumbnail(bool hasThumbnail) { m_hasThumbnail = hasThumbnail; }

    // False, out untouched, when the blob is no property map.
    static bool fromByteArray(const QByteArray &blob, AttachmentProperties *out);
    // The default properties when the blob is no property map.
    static AttachmentProperties fromByteArray(const QByteArray &blob);
    QByteArray toByteArray() const;
    QString toString() const;

    bool operator==(const AttachmentProperties &other) const
    {
        return m_hasThumbnail == other.m_hasThumbnail;
    }
    bool operator!=(const AttachmentProperties &other) const { return !(*this == other); }

private:
    bool m_hasThumbnail = false;
};
