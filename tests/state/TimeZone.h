#pragma once
// Runs a test in a given time zone (a POSIX TZ rule, so no zone database is needed) and puts the
// machine's zone back afterwards.
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace fleet::testing {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        Set(rule);
    }
    ~ScopedTimeZone() {
        if (previous_) ::setenv("TZ", previous_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    static void Set(const char* rule) {
        ::setenv("TZ", rule, 1);
        ::tzset();
    }

private:
    std::optional<std::string> previous_;
};

inline constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
inline constexpr const char* kKolkata = "IST-5:30";

}  // namespace fleet::testing
