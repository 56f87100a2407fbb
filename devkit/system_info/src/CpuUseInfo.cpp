/*
 * Builds CPU figures either as null with every number at zero, or as valid with the figures given,
 * unchecked.
 */
#include "CpuUseInfo.h"

CpuUseInfo::CpuUseInfo()
    : m_isNull(true)
    , m_totalCpuUse(0)
    , m_processCpuUse(0)
    , m_mainThreadCpuUse(0)
{ }

CpuUseInfo::CpuUseInfo(double totalCpuUse, double processCpuUse, double mainThreadCpuUse)
    : m_isNull(false)
    , m_totalCpuUse(totalCpuUse)
    , m_processCpuUse(processCpuUse)
    , m_mainThreadCpuUse(mainThreadCpuUse)
{ }
