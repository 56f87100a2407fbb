/*
 * Keeps the last sample received from the shared worker; each new one overwrites the same field,
 * so a reference from cpuUseInfo() shows it too.
 */
#pragma once

#include "CpuUseInfoMonitor.h"

namespace system_info_kit_impl {

class CpuUseInfoMonitorImpl : public CpuUseInfoMonitor
{
    Q_OBJECT
public:
    explicit CpuUseInfoMonitorImpl(QObject *parent = nullptr);

    const CpuUseInfo &cpuUseInfo() const override { return m_cpuUseInfo; }

private:
    void onCpuUseInfoChanged(const CpuUseInfo &cpuUseInfo);

    CpuUseInfo m_cpuUseInfo;
};

} // namespace system_info_kit_impl
