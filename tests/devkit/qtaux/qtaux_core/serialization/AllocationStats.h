#pragma once

#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUORIX_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORIX_TEST_ASAN 1
#endif
#endif

#ifdef QUORIX_TEST_ASAN
extern "C" {
size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                              void (*freeHook)(const volatile void *));
}
#endif

// Memory figures from the allocator itself: the sanitizer allocator's
// statistics under AddressSanitizer, glibc's mallinfo2 otherwise.
namespace allocation_stats {

// Bytes handed out by the allocator and not yet given back.
inline qint64 currentAllocatedBytes()
{
#ifdef QUORIX_TEST_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

namespace detail {
inline std::atomic<bool> recording {false};
inline std::atomic<size_t> largest {0};
inline std::atomic<size_t> total {0};

inline void onMalloc(const volatile void *, size_t size)
{
    if (!recording.load(std::memory_order_relaxed)) {
        return;
    }
    total.fetch_add(size, std::memory_order_relaxed);
    size_t seen = largest.load(std::memory_order_relaxed);
    while (size > seen && !largest.compare_exchange_weak(seen, size)) { }
}

inline void onFree(const volatile void *) { }
} // namespace detail

// Sizes of the allocations made, on any thread, while a recorder lives: the
// largest one and their sum. Only the sanitizer allocator reports each
// allocation; without it available() is false and both stay 0.
class AllocationRecorder
{
public:
    static bool available()
    {
#ifdef QUORIX_TEST_ASAN
        static const bool installed
            = __sanitizer_install_malloc_and_free_hooks(detail::onMalloc, detail::onFree) != 0;
        return installed;
#else
        return false;
#endif
    }

    AllocationRecorder()
    {
        if (available()) {
            detail::largest = 0;
            detail::total = 0;
            detail::recording = true;
        }
    }
    ~AllocationRecorder()
    {
        stop();
    }
    AllocationRecorder(const AllocationRecorder &) = delete;
    AllocationRecorder &operator=(const AllocationRecorder &) = delete;

    void stop()
    {
        detail::recording = false;
    }
    size_t largest() const
    {
        return detail::largest;
    }
    size_t total() const
    {
        return detail::total;
    }
};

} // namespace allocation_stats
