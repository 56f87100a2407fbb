/*
 * Converts download task states from numbers and to names.
 */
#include "AttachmentDownloadTaskState.h"

#include <QDebug>

// An unknown number does not fail the call: it is logged and read as Active, so the caller can't
// tell it from a real Active.
AttachmentDownloadTaskState AttachmentDownloadTaskState::fromInt(int value)
{
    switch (value) {
    case Active:
        return Active;
    case Paused:
        return Paused;
    case Completed:
        return Completed;
    default:
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return Active;
}

QString AttachmentDownloadTaskState::name() const
{
    switch (m_value) {
    case Active:
        return QStringLiteral("Active");
    case Paused:
        return QStringLiteral("Paused");
    case Completed:
        return QStringLiteral("Completed");
    }
    // Reached only by a value outside the named members; its number then serves as the name.
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
