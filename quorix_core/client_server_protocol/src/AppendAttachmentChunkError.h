#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The outcome of appending one chunk to an attachment's file. The numbers
// are what the protocol carries.
class AppendAttachmentChunkError
{
public:
    enum Value : qint8 {
        Ok = 0,
        AttachmentNotFoundByAttachmentIdError = 1,
        WrongAttachmentStateError = 2,
        WrongChunkOffsetError = 3,
        ChunkDataTooLongError = 4,
        FileWriteError = 5,
        UnknownError = 6,
    };

    constexpr AppendAttachmentChunkError(Value value = Ok)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // UnknownError, so that an outcome this side does not know never reads
    // as a written chunk.
    static AppendAttachmentChunkError fromInt(int value);
    static QList<AppendAttachmentChunkError> values();
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const AppendAttachmentChunkError &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const AppendAttachmentChunkError &other) const
    {
        return m_value != other.m_value;
    }

private:
    Value m_value;
};

inline size_t qHash(AppendAttachmentChunkError key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}
