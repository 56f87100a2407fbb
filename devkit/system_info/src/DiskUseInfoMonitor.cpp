/*
 * Keeps the path with native separators and creates the concrete monitor, which looks up its
 * worker by that stored form.
 */
#include "DiskUseInfoMonitor.h"

#include <QDir>

#include "impl/DiskUseInfoMonitorImpl.h"

DiskUseInfoMonitor::DiskUseInfoMonitor(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(QDir::toNativeSeparators(path))
{ }

DiskUseInfoMonitor *DiskUseInfoMonitor::create(const QString &path, QObject *parent)
{
    return new system_info_kit_impl::DiskUseInfoMonitorImpl(path, parent);
}
