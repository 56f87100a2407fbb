#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QProcess;

// The benchmark program's own children, started in client mode, and the
// numbers of the lines they last wrote (BenchClientChild is their side):
// "ready" with numbers once they have logged in, then "count" with numbers
// again and again. Ending closes their standard input, which ends them.
class BenchClientProcesses
{
public:
    // The arguments of child number p after the program's path.
    BenchClientProcesses(int count, const std::function<QStringList(int p)> &argumentsOf);
    ~BenchClientProcesses();
    BenchClientProcesses(const BenchClientProcesses &) = delete;
    BenchClientProcesses &operator=(const BenchClientProcesses &) = delete;

    bool isReady() const;
    // Over all children, the index-th number of their "ready" line, and of
    // their last "count" line; 0 where a line had fewer.
    qint64 readySum(int index) const;
    qint64 countSum(int index) const;

private:
    struct Child
    {
        std::unique_ptr<QProcess> process;
        QByteArray pending;
        bool isReady = false;
        QList<qint64> ready;
        QList<qint64> counts;
    };

    void read(Child *child);

    std::vector<std::unique_ptr<Child>> m_children;
};
