#pragma once

#include <QtGlobal>

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define PROTOCOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROTOCOL_TEST_ASAN 1
#endif
#endif

#ifdef PROTOCOL_TEST_ASAN
extern "C" {
size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                              void (*freeHook)(const volatile void *));
}
#endif

// The highest amount of heap in use, above what was in use when it started,
// while a HeapPeak lives, as the sanitizer allocator counts it at each
// allocation. Without the sanitizer available() is false.
class HeapPeak
{
public:
    static bool available()
    {
#ifdef PROTOCOL_TEST_ASAN
        static const bool installed
            = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        return installed;
#else
        return false;
#endif
    }

    static bool isAvailable() { return available(); }

    // The highest number of bytes live at once while f ran, beyond those
    // live when it began.
    template<typename F>
    static long long measure(F f)
    {
        HeapPeak heap;
        f();
        return heap.peak();
    }

    HeapPeak()
    {
        if (available()) {
            s_base = currentBytes();
            s_peak = s_base.load();
            s_recording = true;
        }
    }
    ~HeapPeak()
    {
        s_recording = false;
    }
    HeapPeak(const HeapPeak &) = delete;
    HeapPeak &operator=(const HeapPeak &) = delete;

    qint64 peak() const
    {
        return s_peak.load() - s_base.load();
    }

private:
    static qint64 currentBytes()
    {
#ifdef PROTOCOL_TEST_ASAN
        return qint64(__sanitizer_get_current_allocated_bytes());
#else
        return 0;
#endif
    }
#ifdef PROTOCOL_TEST_ASAN
    static void onMalloc(const volatile void *, size_t)
    {
        if (!s_recording.load(std::memory_order_relaxed)) {
            return;
        }
        const qint64 now = currentBytes();
        qint64 seen = s_peak.load(std::memory_order_relaxed);
        while (now > seen && !s_peak.compare_exchange_weak(seen, now)) { }
    }
    static void onFree(const volatile void *) { }
#endif

    static inline std::atomic<qint64> s_base {0};
    static inline std::atomic<bool> s_recording {false};
    static inline std::atomic<qint64> s_peak {0};
};
