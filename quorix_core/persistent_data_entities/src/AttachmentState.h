#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// How far an attachment's upload and its checksum checks have got. The gaps in
// the numbering are stored numbers of no member.
// The numbers are what the database, the entity blobs and the protocol carry.
class AttachmentState
{
public:
    enum Value : qint8 {
        Initial = 1,
        ChecksumCalculationOnClientSideInProgress = 5,
        ChecksumCalculationOnClientSideFailed = 7,
        UploadFromClientToServerInProgress = 8,
        UploadFromClientToServerFailed = 9,
        ChecksumVerificationOnServerSideInProgress = 12,
        ChecksumVerificationOnServerSideMismatch = 13,
        ChecksumVerificationOnServerSideFailed = 14,
        ReadyForDownloadFromServerToClient = 15,
    };

    // Default-constructed values are Initial, the member a number outside the
    // table reads as.
    constexpr AttachmentState(Value value = Initial)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Initial.
    static AttachmentState fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const AttachmentState &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const AttachmentState &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const AttachmentState &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(AttachmentState key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}
