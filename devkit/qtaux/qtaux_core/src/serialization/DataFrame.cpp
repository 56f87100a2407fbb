#include "DataFrame.h"

#include <QDebug>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The checksum h = h * 31 + b is a polynomial in 31: h = sum of b[i] * 31^(n-1-i).
// It is computed in kLanes independent lanes, lane j taking the bytes at
// positions j, j + kLanes, ...; each step multiplies every lane by 31^kLanes.
// The lanes are combined with their own powers of 31 at the end, and the
// bytes left over are folded in one by one. All arithmetic wraps at 32 bits.
constexpr int kLanes = 64;

constexpr uint32_t power31(int exponent)
{
    uint32_t p = 1;
    for (int i = 0; i < exponent; ++i) {
        p *= 31u;
    }
    return p;
}

constexpr std::array<uint32_t, kLanes> lanePowers()
{
    std::array<uint32_t, kLanes> powers {};
    for (int l = 0; l < kLanes; ++l) {
        powers[l] = power31(kLanes - 1 - l);
    }
    return powers;
}

constexpr std::array<uint32_t, kLanes> kLanePowers = lanePowers();
constexpr uint32_t kStepMultiplier = power31(kLanes);

uint32_t combineLanes(const uint32_t *lanes)
{
    uint32_t h = 0;
    for (int l = 0; l < kLanes; ++l) {
        h += lanes[l] * kLanePowers[l];
    }
    return h;
}

uint32_t laneChecksumPortable(const char *data, qsizetype blocks)
{
    uint32_t lanes[kLanes] = {};
    for (qsizetype b = 0; b < blocks; ++b) {
        const char *block = data + b * kLanes;
        for (int l = 0; l < kLanes; ++l) {
            lanes[l] = lanes[l] * kStepMultiplier + uint32_t(int32_t(int8_t(block[l])));
        }
    }
    return combineLanes(lanes);
}

#if defined(__x86_64__)
// Eight vectors of eight 32-bit lanes: the multiplies of one step do not
// depend on each other, which hides the multiplier's latency.
__attribute__((target("avx2"))) uint32_t laneChecksumAvx2(const char *data, qsizetype blocks)
{
    __m256i acc[8];
    for (__m256i &a : acc) {
        a = _mm256_setzero_si256();
    }
    const __m256i multiplier = _mm256_set1_epi32(int(kStepMultiplier));
    for (qsizetype b = 0; b < blocks; ++b) {
        const char *block = data + b * kLanes;
        for (int v = 0; v < 8; ++v) {
            const __m256i bytes = _mm256_cvtepi8_epi32(
                _mm_loadl_epi64(reinterpret_cast<const __m128i *>(block + 8 * v)));
            acc[v] = _mm256_add_epi32(_mm256_mullo_epi32(acc[v], multiplier), bytes);
        }
    }
    alignas(32) uint32_t lanes[kLanes];
    for (int v = 0; v < 8; ++v) {
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes + 8 * v), acc[v]);
    }
    return combineLanes(lanes);
}

bool hasAvx2()
{
    static const bool kHasAvx2 = __builtin_cpu_supports("avx2");
    return kHasAvx2;
}
#endif

uint32_t laneChecksum(const char *data, qsizetype blocks)
{
#if defined(__x86_64__)
    if (hasAvx2()) {
        return laneChecksumAvx2(data, blocks);
    }
#endif
    return laneChecksumPortable(data, blocks);
}

} // namespace

const QByteArray &DataFrame::signature()
{
    static const QByteArray kSignature("XPDEVDF:", 8);
    return kSignature;
}

qint32 DataFrame::checksum(const char *data, qsizetype size)
{
    const qsizetype blocks = size / kLanes;
    uint32_t h = blocks > 0 ? laneChecksum(data, blocks) : 0;
    for (qsizetype i = blocks * kLanes; i < size; ++i) {
        h = h * 31u + uint32_t(int32_t(int8_t(data[i])));
    }
    return qint32(h);
}

DataFrame::DataFrame()
    : m_isNull(true)
{ }

DataFrame::DataFrame(const QByteArray &data)
    : m_isNull(false)
    , m_data(data)
{ }

QByteArray DataFrame::toByteArray() const
{
    QByteArray wire(kHeaderSize + m_data.size(), Qt::Uninitialized);
    char *p = wire.data();
    std::memcpy(p, signature().constData(), 8);
    qToLittleEndian<qint32>(qint32(m_data.size()), p + 8);
    qToLittleEndian<qint32>(checksum(m_data), p + 12);
    if (!m_data.isEmpty()) {
        std::memcpy(p + kHeaderSize, m_data.constData(), size_t(m_data.size()));
    }
    return wire;
}

namespace {

// Takes the first frame's data (header included in `frameSize`) off the
// buffer, copying whichever is smaller: the data or what follows it.
QByteArray takeFrameData(QByteArray *buffer, qsizetype dataLength)
{
    const qsizetype frameSize = DataFrame::kHeaderSize + dataLength;
    const qsizetype rest = buffer->size() - frameSize;
    if (rest < dataLength) {
        QByteArray tail = buffer->mid(frameSize);
        QByteArray data = std::move(*buffer);
        data.truncate(frameSize);
        data.remove(0, DataFrame::kHeaderSize);
        *buffer = std::move(tail);
        return data;
    }
    QByteArray data = buffer->mid(DataFrame::kHeaderSize, dataLength);
    buffer->remove(0, frameSize);
    return data;
}

} // namespace

DataFrame DataFrame::readFrom(QByteArray *buffer, int maxDataLength)
{
    const QByteArray &sig = signature();
    for (;;) {
        if (buffer->isEmpty()) {
            return DataFrame();
        }
        const qsizetype index = buffer->indexOf(sig);
        if (index < 0) {
            // Nothing before the last 7 bytes can ever become part of a frame;
            // keep only what may be the start of a signature still arriving.
            const qsizetype keep = sig.size() - 1;
            if (buffer->size() > keep) {
                buffer->remove(0, buffer->size() - keep);
            }
            return DataFrame();
        }
        if (index > 0) {
            qCritical() << "Data frame signature " << sig << " found at index" << index
                        << " while expected at zero index. All previous data will be ignored.";
            buffer->remove(0, index);
        }
        if (buffer->size() < kHeaderSize) {
            return DataFrame();
        }
        const qint32 dataLength = qFromLittleEndian<qint32>(buffer->constData() + 8);
        const qint32 expectedChecksum = qFromLittleEndian<qint32>(buffer->constData() + 12);
        if (dataLength < 0 || dataLength > maxDataLength) {
            qCritical() << "Invalid dataLength:" << dataLength;
            buffer->remove(0, sig.size());
            maxDataLength = kDefaultMaxDataLength;
            continue;
        }
        if (buffer->size() < kHeaderSize + qsizetype(dataLength)) {
            return DataFrame();
        }
        const QByteArray data = takeFrameData(buffer, dataLength);
        const qint32 actualChecksum = checksum(data);
        if (actualChecksum == expectedChecksum) {
            return DataFrame(data);
        }
        // A damaged frame is gone; the frames behind it are still good.
        qCritical() << "Wrong checksum:" << actualChecksum << ", while" << expectedChecksum
                    << "expected";
    }
}
