/*
 * Converts the outcome of a chunk append between its number, its enum member and its name. The
 * three functions each depend on the member list, so a new outcome has to be added to all of them.
 */
#include "AppendAttachmentChunkError.h"

#include <QDebug>

AppendAttachmentChunkError AppendAttachmentChunkError::fromInt(int value)
{
    // Compares as int before narrowing to qint8: 256 cast first would become 0 and read as Ok. The
    // bounds also rely on numbers without gaps and on UnknownError being the highest.
    if (value >= Ok && value <= UnknownError) {
        return Value(value);
    }
    qCritical() << "Unexpected value:" << value;
    return UnknownError;
}

QList<AppendAttachmentChunkError> AppendAttachmentChunkError::values()
{
    return {Ok,
            AttachmentNotFoundByAttachmentIdError,
            WrongAttachmentStateError,
            WrongChunkOffsetError,
            ChunkDataTooLongError,
            FileWriteError,
            UnknownError};
}

QString AppendAttachmentChunkError::name() const
{
    switch (m_value) {
    case Ok:
        return QStringLiteral("Ok");
    case AttachmentNotFoundByAttachmentIdError:
        return QStringLiteral("AttachmentNotFoundByAttachmentIdError");
    case WrongAttachmentStateError:
        return QStringLiteral("WrongAttachmentStateError");
    case WrongChunkOffsetError:
        return QStringLiteral("WrongChunkOffsetError");
    case ChunkDataTooLongError:
        return QStringLiteral("ChunkDataTooLongError");
    case FileWriteError:
        return QStringLiteral("FileWriteError");
    case UnknownError:
        return QStringLiteral("UnknownError");
    }
    // Reached just for a number outside the enum, such as Value(9), which gives "9".
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}
