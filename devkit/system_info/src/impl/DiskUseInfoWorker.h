#pragma once

#include <QString>
#include <QThread>

#include "DiskUseInfo.h"

namespace system_info_kit_impl {

// The sampling thread of one path, shared by all monitors of that path.
class DiskUseInfoWorker : public QThread
{
    Q_OBJECT
public:
    // The worker of the path among the application object's children, or a
    // new one (not yet started).
    static DiskUseInfoWorker *instance(const QString &path);
    ~DiskUseInfoWorker() override;

    QString path() const { return m_path; }
    bool hasListeners() const;
    // Takes it out of instance()'s reach before it is deleted.
    void retire();

    // Null when the path is missing or the scan was interrupted.
    static DiskUseInfo sample(const QString &path);

signals:
    void diskUseInfoChanged(const DiskUseInfo &diskUseInfo);

protected:
    void run() override;

private:
    DiskUseInfoWorker(const QString &path, QObject *parent);

    QString m_path;
};

} // namespace system_info_kit_impl
