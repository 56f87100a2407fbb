/*
 * Holds one attachment record as a plain value that starts null and becomes non-null through the
 * full constructor or by assignment from a non-null one. After construction only the properties
 * and the modification time can be changed singly; the other fields change by assigning a whole
 * attachment.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "AttachmentProperties.h"
#include "AttachmentState.h"

// A file attached to a text message.
class Attachment
{
public:
    Attachment() = default;
    Attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
               AttachmentState attachmentState, const QString &fileName, qint64 fileSize,
               const QByteArray &fileChecksum, const AttachmentProperties &properties,
               qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 attachmentId() const { return m_attachmentId; }
    qint64 textMessageId() const { return m_textMessageId; }
    qint64 roomId() const { return m_roomId; }
    AttachmentState attachmentState() const { return m_attachmentState; }
    // The reference points into this object and must not outlive it; the same goes for the
    // checksum and the properties.
    const QString &fileName() const { return m_fileName; }
    qint64 fileSize() const { return m_fileSize; }
    const QByteArray &fileChecksum() const { return m_fileChecksum; }
    const AttachmentProperties &properties() const { return m_properties; }
    // Gives write access in place. A change made through it leaves the modification time as it
    // was, so a caller who wants that moved sets it separately.
    AttachmentProperties &properties() { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    // Same ids: an update can change the stored attachment in place.
    bool hasSameIds(const Attachment &other) const;
    void setLastModifiedUtcMillis(qint64 utcMillis) { m_lastModifiedUtcMillis = utcMillis; }

    bool operator==(const Attachment &other) const;
    bool operator!=(const Attachment &other) const { return !(*this == other); }

    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_attachmentId = 0;
    qint64 m_textMessageId = 0;
    qint64 m_roomId = 0;
    // Differs from the default of AttachmentState itself, which is Initial.
    AttachmentState m_attachmentState = AttachmentState::UploadFromClientToServerInProgress;
    QString m_fileName;
    qint64 m_fileSize = 0;
    QByteArray m_fileChecksum;
    AttachmentProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};
