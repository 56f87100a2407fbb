/*
 * A default-built value is null with zero sizes; the other constructor marks it valid whatever
 * figures it gets.
 */
#include "DiskUseInfo.h"

DiskUseInfo::DiskUseInfo()
    : m_isNull(true)
    , m_totalBytes(0)
    , m_freeBytes(0)
    , m_usedBytes(0)
{ }

DiskUseInfo::DiskUseInfo(const QString &path, qint64 totalBytes, qint64 freeBytes, qint64 usedBytes)
    : m_isNull(false)
    , m_path(path)
    , m_totalBytes(totalBytes)
    , m_freeBytes(freeBytes)
    , m_usedBytes(usedBytes)
{ }
