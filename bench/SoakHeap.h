#pragma once
// What the soak runs watch: the heap in use and the resident size, sampled once a game minute, and
// the test that the heap stays flat after the first minute.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <vector>

// g++ names AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_WITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_WITH_ASAN 1
#endif
#endif

#if defined(SOAK_WITH_ASAN)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace fleet::bench {

inline constexpr double kMegabyte = 1024.0 * 1024.0;

inline double HeapInUseMegabytes() {
#if defined(SOAK_WITH_ASAN)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMegabyte;
#else
    return static_cast<double>(mallinfo2().uordblks) / kMegabyte;
#endif
}

inline double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

struct HeapSample {
    int minute;
    double heap, resident;
};

// Samples whose heap lies above the first one's by more than `margin` (a fraction), each printed.
inline int GrowthFailures(const std::vector<HeapSample>& samples, double margin) {
    if (samples.empty()) return 0;
    const double limit = samples.front().heap * (1.0 + margin);
    int failures = 0;
    for (const HeapSample& s : samples)
        if (s.heap > limit) {
            std::printf("FAIL minute %d: heap %.1f MB is above %.1f MB (minute 1 + %.0f%%)\n", s.minute, s.heap, limit,
                        margin * 100.0);
            ++failures;
        }
    return failures;
}

}  // namespace fleet::bench
