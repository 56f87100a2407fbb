#include <benchmark/benchmark.h>

// The message families register their benchmarks from the other files of
// this folder; each compares decoding and encoding a message with handling
// the same payload through ArgList alone.
BENCHMARK_MAIN();
