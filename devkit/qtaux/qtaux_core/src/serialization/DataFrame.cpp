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
// With AVX2 one step takes 256 bytes in eight vectors of 32 bytes. Within a
// vector, bytes are first folded in pairs (b0 * 31 + b1, which fits 16 bits)
// and then the pairs in fours (p0 * 961 + p1), both with multiply-add, so that
// each 32-bit lane carries a four-byte group and only one 32-bit multiply per
// 32 bytes remains. The packing step leaves the groups of a vector in the
// order 0, 1, 4, 5, 2, 3, 6, 7.
constexpr int kAvx2StepBytes = 256;
constexpr int kGroupOrder[8] = {0, 1, 4, 5, 2, 3, 6, 7};

constexpr std::array<uint32_t, 64> avx2LanePowers()
{
    std::array<uint32_t, 64> powers {};
    for (int v = 0; v < 8; ++v) {
        for (int k = 0; k < 8; ++k) {
            powers[v * 8 + k] = power31(kAvx2StepBytes - 4 - (32 * v + 4 * kGroupOrder[k]));
        }
    }
    return powers;
}

constexpr std::array<uint32_t, 64> kAvx2LanePowers = avx2LanePowers();
constexpr uint32_t kAvx2StepMultiplier = power31(kAvx2StepBytes);

__attribute__((target("avx2"))) uint32_t checksumAvx2(const char *data, qsizetype steps)
{
    __m256i acc[8];
    for (__m256i &a : acc) {
        a = _mm256_setzero_si256();
    }
    const __m256i multiplier = _mm256_set1_epi32(int(kAvx2StepMultiplier));
    const __m256i pairWeights = _mm256_set1_epi32((1 << 16) | 31); // int16 pairs 31, 1
    const __m256i groupWeights = _mm256_set1_epi32((1 << 16) | 961); // int16 pairs 961, 1
    for (qsizetype step = 0; step < steps; ++step) {
        const char *block = data + step * kAvx2StepBytes;
        for (int v = 0; v < 8; ++v) {
            const char *p = block + 32 * v;
            const __m256i low
                = _mm256_cvtepi8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
            const __m256i high
                = _mm256_cvtepi8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16)));
            const __m256i pairs = _mm256_packs_epi32(_mm256_madd_epi16(low, pairWeights),
                                                     _mm256_madd_epi16(high, pairWeights));
            const __m256i groups = _mm256_madd_epi16(pairs, groupWeights);
            acc[v] = _mm256_add_epi32(_mm256_mullo_epi32(acc[v], multiplier), groups);
        }
    }
    alignas(32) uint32_t lanes[64];
    for (int v = 0; v < 8; ++v) {
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes + 8 * v), acc[v]);
    }
    uint32_t h = 0;
    for (int l = 0; l < 64; ++l) {
        h += lanes[l] * kAvx2LanePowers[l];
    }
    return h;
}

bool hasAvx2()
{
    static const bool kHasAvx2 = __builtin_cpu_supports("avx2");
    return kHasAvx2;
}
#endif

// The hash of the longest prefix the lanes can take, and its length.
uint32_t prefixChecksum(const char *data, qsizetype size, qsizetype *consumed)
{
#if defined(__x86_64__)
    if (hasAvx2()) {
        const qsizetype steps = size / kAvx2StepBytes;
        *consumed = steps * kAvx2StepBytes;
        return steps > 0 ? checksumAvx2(data, steps) : 0;
    }
#endif
    const qsizetype blocks = size / kLanes;
    *consumed = blocks * kLanes;
    return blocks > 0 ? laneChecksumPortable(data, blocks) : 0;
}

} // namespace

const QByteArray &DataFrame::signature()
{
    static const QByteArray kSignature("XPDEVDF:", 8);
    return kSignature;
}

qint32 DataFrame::checksum(const char *data, qsizetype size)
{
    qsizetype consumed = 0;
    uint32_t h = prefixChecksum(data, size, &consumed);
    for (qsizetype i = consumed; i < size; ++i) {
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

// A receive buffer whose allocation is this much larger than its content,
// and four times larger, is reallocated to its content: one large arrival
// must not stay allocated for the life of the connection.
constexpr qsizetype kKeptSlackBytes = 64 * 1024;

void releaseSlack(QByteArray *bytes)
{
    if (bytes->capacity() > kKeptSlackBytes && bytes->capacity() / 4 > bytes->size()) {
        bytes->squeeze();
    }
}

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
        // The buffer may have had much room before the frame, from frames
        // taken off its front earlier.
        releaseSlack(&data);
        *buffer = std::move(tail);
        return data;
    }
    QByteArray data = buffer->mid(DataFrame::kHeaderSize, dataLength);
    buffer->remove(0, frameSize);
    return data;
}

// What one call dropped, logged when the call ends: a peer's junk costs a
// few lines per call, not a line per header it repeats.
class DropTally
{
public:
    // Bytes skipped before a signature, or cut off a buffer that holds none.
    // Right after an impossible length they belong to that run of headers;
    // only otherwise are they a resynchronisation of their own.
    void skipped(qsizetype bytes, bool beforeSignature)
    {
        if (m_inBadLengthRun) {
            m_badLengthBytes += bytes;
        } else if (beforeSignature) {
            if (m_resyncs++ == 0) {
                m_firstResyncIndex = bytes;
            }
            m_resyncBytes += bytes;
        }
    }

    void badLength(qint32 length, qsizetype bytes)
    {
        if (m_badLengths++ == 0) {
            m_firstBadLength = length;
        }
        m_badLengthBytes += bytes;
        m_inBadLengthRun = true;
    }

    void goodLength() { m_inBadLengthRun = false; }

    void badChecksum(qint32 actual, qint32 expected)
    {
        if (m_badChecksums++ == 0) {
            m_firstActualChecksum = actual;
            m_firstExpectedChecksum = expected;
        }
    }

    void log() const
    {
        if (m_resyncs > 0) {
            qCritical() << "Data frame signature " << DataFrame::signature() << " found at index"
                        << m_firstResyncIndex
                        << " while expected at zero index. All previous data will be ignored."
                        << "Bytes skipped:" << m_resyncBytes
                        << ", resynchronisations:" << m_resyncs;
        }
        if (m_badLengths > 0) {
            qCritical() << "Invalid dataLength:" << m_firstBadLength
                        << ", headers with impossible lengths:" << m_badLengths
                        << ", bytes skipped:" << m_badLengthBytes;
        }
        if (m_badChecksums > 0) {
            qCritical() << "Wrong checksum:" << m_firstActualChecksum << ", while"
                        << m_firstExpectedChecksum << "expected"
                        << ", frames dropped:" << m_badChecksums;
        }
    }

private:
    qint64 m_resyncs = 0;
    qint64 m_resyncBytes = 0;
    qint64 m_firstResyncIndex = 0;
    qint64 m_badLengths = 0;
    qint64 m_badLengthBytes = 0;
    qint32 m_firstBadLength = 0;
    bool m_inBadLengthRun = false;
    qint64 m_badChecksums = 0;
    qint32 m_firstActualChecksum = 0;
    qint32 m_firstExpectedChecksum = 0;
};

DataFrame takeFrame(QByteArray *buffer, int maxDataLength, DropTally *tally)
{
    const QByteArray &sig = DataFrame::signature();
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
                tally->skipped(buffer->size() - keep, false);
                buffer->remove(0, buffer->size() - keep);
            }
            return DataFrame();
        }
        if (index > 0) {
            tally->skipped(index, true);
            buffer->remove(0, index);
        }
        if (buffer->size() < DataFrame::kHeaderSize) {
            return DataFrame();
        }
        const qint32 dataLength = qFromLittleEndian<qint32>(buffer->constData() + 8);
        const qint32 expectedChecksum = qFromLittleEndian<qint32>(buffer->constData() + 12);
        if (dataLength < 0 || dataLength > maxDataLength) {
            // Only the signature goes: the search moves on past it.
            tally->badLength(dataLength, sig.size());
            buffer->remove(0, sig.size());
            maxDataLength = DataFrame::kDefaultMaxDataLength;
            continue;
        }
        tally->goodLength();
        if (buffer->size() < DataFrame::kHeaderSize + qsizetype(dataLength)) {
            return DataFrame();
        }
        const QByteArray data = takeFrameData(buffer, dataLength);
        const qint32 actualChecksum = DataFrame::checksum(data);
        if (actualChecksum == expectedChecksum) {
            return DataFrame(data);
        }
        // A damaged frame is gone; the frames behind it are still good.
        tally->badChecksum(actualChecksum, expectedChecksum);
    }
}

} // namespace

DataFrame DataFrame::readFrom(QByteArray *buffer, int maxDataLength)
{
    DropTally tally;
    const DataFrame frame = takeFrame(buffer, maxDataLength, &tally);
    tally.log();
    if (frame.isNull()) {
        // The caller reads no more until new bytes arrive.
        releaseSlack(buffer);
    }
    return frame;
}
