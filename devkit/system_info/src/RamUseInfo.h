#pragma once

#include <QtGlobal>

// Physical memory of the machine and the process's resident memory, read on
// the caller's thread.
class RamUseInfo
{
public:
    RamUseInfo();
    RamUseInfo(quint64 totalPhysicalMemory, quint64 availablePhysicalMemory,
               quint64 workingSetSize);

    // Null on failure.
    static RamUseInfo current();

    bool isNull() const { return m_isNull; }
    quint64 totalPhysicalMemory() const { return m_totalPhysicalMemory; }
    quint64 availablePhysicalMemory() const { return m_availablePhysicalMemory; }
    quint64 workingSetSize() const { return m_workingSetSize; }

private:
    bool m_isNull;
    quint64 m_totalPhysicalMemory;
    quint64 m_availablePhysicalMemory;
    quint64 m_workingSetSize;
};
