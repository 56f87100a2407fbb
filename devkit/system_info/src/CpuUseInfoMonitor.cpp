/*
 * Hands out the concrete monitor behind the abstract interface, so that callers need no impl
 * header.
 */
#include "CpuUseInfoMonitor.h"

#include "impl/CpuUseInfoMonitorImpl.h"

CpuUseInfoMonitor::CpuUseInfoMonitor(QObject *parent)
    : QObject(parent)
{ }

CpuUseInfoMonitor *CpuUseInfoMonitor::create(QObject *parent)
{
    return new system_info_kit_impl::CpuUseInfoMonitorImpl(parent);
}
