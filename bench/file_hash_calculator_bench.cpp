// SHA-1 of a 256 MiB file through FileHashCalculator beside reading the
// same file in 1 MiB chunks straight into QCryptographicHash, in the same
// run and from the page cache for both.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

#include "file_hash_calculator/FileHashCalculator.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 kFileSize = 256ll << 20;
constexpr qint64 kChunk = 1 << 20;

QString makeFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("bench.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (qint64 written = 0; written < kFileSize; written += kChunk) {
        for (qint64 i = 0; i < kChunk; ++i)
            chunk[i] = char((written + i) * 2654435761u >> 13);
        file.write(chunk);
    }
    return path;
}

QByteArray hashWithCalculator(const QString &path)
{
    FileHashCalculator calculator(QCryptographicHash::Sha1, path, 0, -1);
    QEventLoop loop;
    QObject::connect(&calculator, &FileHashCalculator::finished, &loop, &QEventLoop::quit);
    calculator.start();
    loop.exec();
    return calculator.result();
}

QByteArray hashDirectly(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 read;
    while ((read = file.read(buffer.data(), kChunk)) > 0)
        hash.addData(QByteArrayView(buffer.constData(), read));
    return hash.result();
}

void fileHashBench(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir);
    if (path.isEmpty() || hashWithCalculator(path) != hashDirectly(path)) {
        state.SkipWithError("cannot make the file, or the hashes differ");
        return;
    }
    double oursSeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(hashWithCalculator(path));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(hashDirectly(path));
        const auto t2 = Clock::now();
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += ours;
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(ours);
    }
    const double bytes = double(kFileSize) * double(state.iterations());
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["calculator_MBps"] = bytes / oursSeconds / 1e6;
    state.counters["direct_MBps"] = bytes / directSeconds / 1e6;
    state.counters["ratio"] = directSeconds / oursSeconds;
}

} // namespace

BENCHMARK(fileHashBench)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
