/*
 * Tracks net heap growth in process-wide atomic counters that the malloc and free hooks update
 * while a measurement is active. measure() installs the hooks, zeroes the counters, runs the
 * callable and returns the peak. Without the hooks the result stays 0, so callers ask
 * isAvailable() first. The counters are shared, so measurements must not nest or overlap.
 */
#pragma once

#include <atomic>
#include <cstddef>

// Measures the heap a piece of code takes at its peak, through the
// sanitizer allocator's hooks; unavailable without AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define CLIENT_SERVER_PROTOCOL_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLIENT_SERVER_PROTOCOL_HEAP_HOOKS 1
#endif
#endif

#ifdef CLIENT_SERVER_PROTOCOL_HEAP_HOOKS
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                              void (*free_hook)(const volatile void *));
size_t __sanitizer_get_allocated_size(const volatile void *p);
int __sanitizer_get_ownership(const volatile void *p);
}
#endif

class HeapPeak
{
public:
    static bool isAvailable()
    {
#ifdef CLIENT_SERVER_PROTOCOL_HEAP_HOOKS
        return true;
#else
        return false;
#endif
    }

    // The highest number of bytes live at once while f ran, beyond those
    // live when it began.
    template<typename F>
    static long long measure(F f)
    {
        install();
        state().live = 0;
        state().peak = 0;
        state().active = true;
        f();
        state().active = false;
        return state().peak;
    }

private:
    struct State
    {
        std::atomic<bool> active {false};
        std::atomic<long long> live {0};
        std::atomic<long long> peak {0};
    };
    static State &state()
    {
        static State s;
        return s;
    }
#ifdef CLIENT_SERVER_PROTOCOL_HEAP_HOOKS
    static void onMalloc(const volatile void *, size_t size)
    {
        State &s = state();
        if (!s.active) {
            return;
        }
        // += on the atomic yields the new total, so each thread compares the value its own
        // allocation produced.
        const long long live = s.live += (long long)size;
        long long peak = s.peak;
        // A failed exchange reloads peak, so the loop ends once another thread has stored a value
        // at least as high.
        while (live > peak && !s.peak.compare_exchange_weak(peak, live)) { }
    }
    static void onFree(const volatile void *p)
    {
        State &s = state();
        if (!s.active || !p || !__sanitizer_get_ownership(p)) {
            return;
        }
        // Blocks older than the measurement are subtracted too: freeing an old 100 bytes and then
        // taking 60 leaves live at -40 and peak at 0.
        s.live -= (long long)__sanitizer_get_allocated_size(p);
    }
#endif
    static void install()
    {
#ifdef CLIENT_SERVER_PROTOCOL_HEAP_HOOKS
        // The static initializer registers the hooks once, however often measure() runs.
        static const bool installed
            = (__sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree), true);
        (void)installed;
#endif
    }
};
