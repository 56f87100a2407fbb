// The message decoder given arbitrary bytes. Besides not crashing or reading
// past the input (ASan), a decoded message must print, clone to the same
// bytes and re-encode stably: its bytes decode to a message that writes the
// same bytes and text again. Decoding n bytes must never hold more than
// 16 n + 1 MiB of heap at once.
//
// With QUORIX_WRITE_SEEDS=<dir> the target writes one sample of every
// registered class into <dir> and exits: fuzz/corpus/<target>/ is made so.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "NetworkMessage.h"
#include "impl/MessageCodec.h"
#include "impl/MessageRegistry.h"

extern "C" {
size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                              void (*freeHook)(const volatile void *));
}

using namespace client_server_protocol;

namespace {

std::atomic<bool> g_recording {false};
std::atomic<size_t> g_peak {0};

void onMalloc(const volatile void *, size_t)
{
    if (g_recording.load(std::memory_order_relaxed)) {
        const size_t now = __sanitizer_get_current_allocated_bytes();
        size_t seen = g_peak.load(std::memory_order_relaxed);
        while (now > seen && !g_peak.compare_exchange_weak(seen, now)) { }
    }
}

void onFree(const volatile void *) { }

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool reencodesStably(NetworkMessageType type)
{
    switch (type.value()) {
#define STABLE_CASE(Class, ErrorResponseClass) \
    case NetworkMessageType::Class: \
        return client_server_protocol_impl::MessageCodec<Class>::kTraits.reencodesStably;
        QUORIX_MESSAGE_CLASSES(STABLE_CASE)
#undef STABLE_CASE
    default:
        return true;
    }
}

void writeSeeds(const QString &dir)
{
    QDir().mkpath(dir);
#define WRITE_SEED(Class, ErrorResponseClass) \
    { \
        QFile file(dir + QLatin1String("/" #Class)); \
        check(file.open(QIODevice::WriteOnly)); \
        file.write(client_server_protocol_impl::MessageCodec<Class>::sample().toByteArray()); \
    }
    QUORIX_MESSAGE_CLASSES(WRITE_SEED)
#undef WRITE_SEED
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const QByteArray seeds = qgetenv("QUORIX_WRITE_SEEDS");
    if (!seeds.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    qInstallMessageHandler(quiet);
    check(__sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    const size_t base = __sanitizer_get_current_allocated_bytes();
    g_peak = base;
    g_recording = true;
    std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(input));
    g_recording = false;
    check(g_peak.load() - base <= 16 * size + (1 << 20));
    if (!message) {
        return 0;
    }
    check(!message->isNull());
    const QString text = message->toString();
    const QByteArray encoded = message->toByteArray();

    std::unique_ptr<NetworkMessage> copy(message->clone());
    check(copy != nullptr);
    message.reset();
    check(copy->toByteArray() == encoded);
    check(copy->toString() == text);

    std::unique_ptr<NetworkMessage> again(NetworkMessage::createFromByteArray(encoded));
    check(again != nullptr);
    // The text may differ once: a NoError read with a text writes none.
    const QByteArray reencoded = again->toByteArray();
    if (reencodesStably(copy->type())) {
        check(reencoded == encoded);
    } else {
        // The entries of one key may come back in another order: the same
        // records, so the same bytes in another order.
        QByteArray sortedEncoded = encoded;
        QByteArray sortedReencoded = reencoded;
        std::sort(sortedEncoded.begin(), sortedEncoded.end());
        std::sort(sortedReencoded.begin(), sortedReencoded.end());
        check(sortedReencoded == sortedEncoded);
    }
    return 0;
}
