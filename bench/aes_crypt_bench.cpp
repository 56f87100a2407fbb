// AES-256-CTR through AesCrypt beside the same work done directly with
// OpenSSL's EVP interface, both measured in the same run and interleaved so
// that both see the same machine state.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <vector>

#include "AesCrypt.h"

namespace {

using Clock = std::chrono::steady_clock;

// What a caller would write by hand: one reused context, a fresh IV, key and
// IV set, one update and the final step into a buffer of its own.
class DirectEvp
{
public:
    DirectEvp()
        : m_ctx(EVP_CIPHER_CTX_new())
    {
        // The cipher is chosen once here. Later EVP_CipherInit_ex calls pass a null cipher, which
        // keeps this choice, so a call to encrypt sets only key and IV.
        EVP_CipherInit_ex(m_ctx, EVP_aes_256_ctr(), nullptr, nullptr, nullptr, 1);
    }
    ~DirectEvp() { EVP_CIPHER_CTX_free(m_ctx); }

    int encrypt(const QByteArray &data, const QByteArray &key, std::vector<unsigned char> *out)
    {
        // Holds the 16-byte IV followed by the ciphertext. CTR adds no padding, so 160 bytes of
        // data need 176. Since the caller passes the same vector again, a repeated size allocates
        // only the first time.
        out->resize(size_t(data.size()) + 16);
        unsigned char *iv = out->data();
        RAND_bytes(iv, 16);
        EVP_CipherInit_ex(m_ctx, nullptr, nullptr,
                          reinterpret_cast<const unsigned char *>(key.constData()), iv, 1);
        int length = 0;
        EVP_CipherUpdate(m_ctx, iv + 16, &length,
                         reinterpret_cast<const unsigned char *>(data.constData()),
                         int(data.size()));
        int finalLength = 0;
        // CTR holds back no partial block, so this step adds 0 bytes: 160 bytes of data return 16
        // + 160 + 0 = 176.
        EVP_CipherFinal_ex(m_ctx, iv + 16 + length, &finalLength);
        return 16 + length + finalLength;
    }

private:
    EVP_CIPHER_CTX *m_ctx;
};

void encryptBench(benchmark::State &state)
{
    // The benchmark argument is the payload size in bytes: 160 gives batches of 256 calls, 1048576
    // gives batches of 2.
    const qsizetype size = qsizetype(state.range(0));
    // Enough calls per batch that the clock's cost does not count.
    const int batch = size <= 4096 ? 256 : 2;
    const QByteArray key = AesCrypt::generateKey();
    const QByteArray data(size, 'a');
    AesCrypt crypt;
    DirectEvp direct;
    // Declared outside the loop so that the direct side keeps its buffer from call to call, while
    // AesCrypt::encrypt is given no buffer to fill.
    std::vector<unsigned char> out;

    double oursSeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            benchmark::DoNotOptimize(crypt.encrypt(data, key));
        // One clock reading ends the first batch and starts the second, so no time falls between
        // the two.
        const auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i)
            benchmark::DoNotOptimize(direct.encrypt(data, key, &out));
        const auto t2 = Clock::now();
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += ours;
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the AesCrypt batch counts as the iteration's time. The direct batch shows up in the
        // counters alone.
        state.SetIterationTime(ours);
    }
    // Bytes handled by each side, not by both together: at 160 bytes an iteration adds 160 * 256 =
    // 40960.
    const double bytes = double(size) * batch * double(state.iterations());
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["aes_crypt_MBps"] = bytes / oursSeconds / 1e6;
    state.counters["direct_evp_MBps"] = bytes / directSeconds / 1e6;
    // Both sides handle the same bytes, so the inverted time quotient compares speeds: 2 s direct
    // against 4 s for AesCrypt gives 0.5, and a value above 1 means AesCrypt was faster.
    state.counters["ratio"] = directSeconds / oursSeconds;
    state.counters["aes_crypt_ns_per_call"]
        = oursSeconds * 1e9 / (batch * double(state.iterations()));
    state.counters["direct_evp_ns_per_call"]
        = directSeconds * 1e9 / (batch * double(state.iterations()));
}

// Both sides decrypt one ciphertext made before the timing. The direct side depends on the layout
// that AesCrypt::encrypt returns: a 16-byte IV, then size bytes of ciphertext.
void decryptBench(benchmark::State &state)
{
    const qsizetype size = qsizetype(state.range(0));
    const int batch = size <= 4096 ? 256 : 2;
    const QByteArray key = AesCrypt::generateKey();
    AesCrypt crypt;
    const QByteArray encrypted = crypt.encrypt(QByteArray(size, 'a'), key);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_256_ctr(), nullptr, nullptr, nullptr, 0);
    // Allocated once for the whole run, with one AES block to spare; CTR writes exactly size bytes
    // of plaintext.
    std::vector<unsigned char> out(size_t(size) + 16);

    double oursSeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            benchmark::DoNotOptimize(crypt.decrypt(encrypted, key));
        const auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            const auto *in = reinterpret_cast<const unsigned char *>(encrypted.constData());
            // The first 16 bytes of the input serve as the IV. Setting it again on each pass
            // restarts the key stream; without that, the second pass would continue the counter
            // and yield other bytes.
            EVP_CipherInit_ex(ctx, nullptr, nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()), in, 0);
            int length = 0;
            EVP_CipherUpdate(ctx, out.data(), &length, in + 16, int(size));
            int finalLength = 0;
            EVP_CipherFinal_ex(ctx, out.data() + length, &finalLength);
            benchmark::DoNotOptimize(out.data());
        }
        const auto t2 = Clock::now();
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += ours;
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(ours);
    }
    EVP_CIPHER_CTX_free(ctx);
    const double bytes = double(size) * batch * double(state.iterations());
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["aes_crypt_MBps"] = bytes / oursSeconds / 1e6;
    state.counters["direct_evp_MBps"] = bytes / directSeconds / 1e6;
    state.counters["ratio"] = directSeconds / oursSeconds;
}

} // namespace

// 160 bytes is one audio frame of the media relay; 1 MiB a large payload.
BENCHMARK(encryptBench)->Arg(160)->Arg(1 << 20)->UseManualTime();
// Manual time makes the library use the value given to SetIterationTime; otherwise the reported
// time would include the direct half as well.
BENCHMARK(decryptBench)->Arg(160)->Arg(1 << 20)->UseManualTime();

BENCHMARK_MAIN();
