#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The state of a pending upload of an attachment file.
// The numbers are what the database, the entity blobs and the protocol carry.
class AttachmentUploadTaskState
{
public:
    enum Value : qint8 {
        Active = 1,
        Paused = 2,
    };

    // Default-constructed values are Active, the member a number outside the
    // table reads as.
    constexpr AttachmentUploadTaskState(Value value = Active)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Active.
    static AttachmentUploadTaskState fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const AttachmentUploadTaskState &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const AttachmentUploadTaskState &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const AttachmentUploadTaskState &other) const
    {
        return m_value < other.m_value;
    }

private:
    Value m_value;
};

inline size_t qHash(AttachmentUploadTaskState key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}
