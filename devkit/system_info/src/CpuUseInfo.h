#pragma once

#include <QMetaType>

// CPU use during the last sampling interval, in percent.
class CpuUseInfo
{
public:
    CpuUseInfo();
    CpuUseInfo(double totalCpuUse, double processCpuUse, double mainThreadCpuUse);

    bool isNull() const { return m_isNull; }
    // Share of all CPU time of the machine that was not idle.
    double totalCpuUse() const { return m_totalCpuUse; }
    // The process's CPU time in percent of all CPU time (all cores make 100).
    double processCpuUse() const { return m_processCpuUse; }
    // The main thread's CPU time in percent of the process's; may pass 100.
    double mainThreadCpuUse() const { return m_mainThreadCpuUse; }

private:
    bool m_isNull;
    double m_totalCpuUse;
    double m_processCpuUse;
    double m_mainThreadCpuUse;
};

Q_DECLARE_METATYPE(CpuUseInfo)
