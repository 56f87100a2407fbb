/*
 * Holds the latest sample for one path; a null sample replaces earlier figures too, so
 * diskUseInfo() turns null when the path disappears.
 */
#pragma once

#include "DiskUseInfoMonitor.h"

namespace system_info_kit_impl {

class DiskUseInfoMonitorImpl : public DiskUseInfoMonitor
{
    Q_OBJECT
public:
    DiskUseInfoMonitorImpl(const QString &path, QObject *parent = nullptr);

    const DiskUseInfo &diskUseInfo() const override { return m_diskUseInfo; }

private:
    void onDiskUseInfoChanged(const DiskUseInfo &diskUseInfo);

    DiskUseInfo m_diskUseInfo;
};

} // namespace system_info_kit_impl
