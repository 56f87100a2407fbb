/*
 * Converts upload task states from numbers and to names.
 */
#include "AttachmentUploadTaskState.h"

#include <QDebug>

// For example, 2 gives Paused, while 3 is logged and gives Active.
AttachmentUploadTaskState AttachmentUploadTaskState::fromInt(int value)
{
    switch (value) {
    case Active:
        return Active;
    case Paused:
        return Paused;
    default:
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return Active;
}

QString AttachmentUploadTaskState::name() const
{
    switch (m_value) {
    case Active:
        return QStringLiteral("Active");
    case Paused:
        return QStringLiteral("Paused");
    }
    // Only a value that is neither Active nor Paused gets here, and it is named by its number.
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
