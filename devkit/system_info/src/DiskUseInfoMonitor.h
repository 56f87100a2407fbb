#pragma once

#include <QObject>
#include <QString>

#include "DiskUseInfo.h"

// Keeps the latest disk figures of one path (a file or a directory tree),
// sampled once a second on a background thread shared by the monitors of
// that path; null until the first sample arrives, and while the path is
// missing.
class DiskUseInfoMonitor : public QObject
{
    Q_OBJECT
public:
    static DiskUseInfoMonitor *create(const QString &path, QObject *parent);

    QString path() const { return m_path; }
    virtual const DiskUseInfo &diskUseInfo() const = 0;

signals:
    void changed();

protected:
    DiskUseInfoMonitor(const QString &path, QObject *parent = nullptr);

private:
    QString m_path;
};
