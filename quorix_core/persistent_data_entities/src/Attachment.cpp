/*
 * Builds, compares and prints the attachment value. Equality extends the id comparison with the
 * null flag and the remaining fields, so two copies of one attachment can share their ids and
 * still be unequal.
 */
#include "Attachment.h"

#include "prime/ToStringBuilder.h"

// Clears the null flag whatever the arguments are; even an attachment built with zero ids counts
// as present.
Attachment::Attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
                       AttachmentState attachmentState, const QString &fileName, qint64 fileSize,
                       const QByteArray &fileChecksum, const AttachmentProperties &properties,
                       qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_attachmentId(attachmentId)
    , m_textMessageId(textMessageId)
    , m_roomId(roomId)
    , m_attachmentState(attachmentState)
    , m_fileName(fileName)
    , m_fileSize(fileSize)
    , m_fileChecksum(fileChecksum)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{ }

// Leaves the null flag out: two default-constructed attachments match here, with all three ids 0.
bool Attachment::hasSameIds(const Attachment &other) const
{
    return m_attachmentId == other.m_attachmentId && m_textMessageId == other.m_textMessageId
        && m_roomId == other.m_roomId;
}

// The modification time counts too, so a copy that differs only in that time is unequal.
bool Attachment::operator==(const Attachment &other) const
{
    return m_isNull == other.m_isNull && hasSameIds(other)
        && m_attachmentState == other.m_attachmentState && m_fileName == other.m_fileName
        && m_fileSize == other.m_fileSize && m_fileChecksum == other.m_fileChecksum
        && m_properties == other.m_properties && m_createdUtcMillis == other.m_createdUtcMillis
        && m_lastModifiedUtcMillis == other.m_lastModifiedUtcMillis;
}

QString Attachment::toString() const
{
    ToStringBuilder b(QStringLiteral("Attachment"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_attachmentId"), m_attachmentId);
    b.add(QStringLiteral("m_textMessageId"), m_textMessageId);
    b.add(QStringLiteral("m_roomId"), m_roomId);
    b.add(QStringLiteral("m_attachmentState.name()"), m_attachmentState.name());
    b.add(QStringLiteral("m_fileName"), m_fileName);
    b.add(QStringLiteral("m_fileSize"), m_fileSize);
    // The checksum is raw bytes, so it is printed as hex: the bytes 10 and 255 come out as 0aff.
    b.add(QStringLiteral("QString(m_fileChecksum.toHex())"),
          QString::fromLatin1(m_fileChecksum.toHex()));
    b.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    b.add(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    b.add(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return b.toString();
}
