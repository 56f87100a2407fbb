#pragma once

#include <QMetaType>
#include <QString>

// The volume of a path and the bytes used by the file or tree at the path.
class DiskUseInfo
{
public:
    DiskUseInfo();
    DiskUseInfo(const QString &path, qint64 totalBytes, qint64 freeBytes, qint64 usedBytes);

    bool isNull() const { return m_isNull; }
    QString path() const { return m_path; }
    qint64 totalBytes() const { return m_totalBytes; }
    qint64 freeBytes() const { return m_freeBytes; }
    qint64 usedBytes() const { return m_usedBytes; }

private:
    bool m_isNull;
    QString m_path;
    qint64 m_totalBytes;
    qint64 m_freeBytes;
    qint64 m_usedBytes;
};

Q_DECLARE_METATYPE(DiskUseInfo)
