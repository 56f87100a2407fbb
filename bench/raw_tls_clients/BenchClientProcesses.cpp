#include "BenchClientProcesses.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

QList<qint64> numbersOf(const QList<QByteArray> &words)
{
    QList<qint64> numbers;
    for (qsizetype i = 1; i < words.size(); ++i) {
        numbers.append(words[i].toLongLong());
    }
    return numbers;
}

} // namespace

BenchClientProcesses::BenchClientProcesses(int count,
                                           const std::function<QStringList(int p)> &argumentsOf)
{
    for (int p = 0; p < count; ++p) {
        auto child = std::make_unique<Child>();
        child->process = std::make_unique<QProcess>();
        QProcess *process = child->process.get();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                         [this, raw = child.get()] { read(raw); });
        m_children.push_back(std::move(child));
        process->start(QCoreApplication::applicationFilePath(), argumentsOf(p));
    }
}

BenchClientProcesses::~BenchClientProcesses()
{
    for (const auto &child : m_children) {
        child->process->closeWriteChannel();
    }
    for (const auto &child : m_children) {
        if (!child->process->waitForFinished(10000)) {
            child->process->kill();
            child->process->waitForFinished(5000);
        }
    }
}

bool BenchClientProcesses::isReady() const
{
    for (const auto &child : m_children) {
        if (!child->isReady) {
            return false;
        }
    }
    return true;
}

qint64 BenchClientProcesses::readySum(int index) const
{
    qint64 total = 0;
    for (const auto &child : m_children) {
        total += child->ready.value(index);
    }
    return total;
}

qint64 BenchClientProcesses::countSum(int index) const
{
    qint64 total = 0;
    for (const auto &child : m_children) {
        total += child->counts.value(index);
    }
    return total;
}

void BenchClientProcesses::read(Child *child)
{
    child->pending.append(child->process->readAllStandardOutput());
    qsizetype end;
    while ((end = child->pending.indexOf('\n')) >= 0) {
        const QList<QByteArray> words = child->pending.left(end).split(' ');
        child->pending.remove(0, end + 1);
        if (words.value(0) == "ready") {
            child->isReady = true;
            child->ready = numbersOf(words);
        } else if (words.value(0) == "count") {
            child->counts = numbersOf(words);
        }
    }
}
