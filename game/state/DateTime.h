#pragma once
// A date and time as the save files keep it: a wall-clock time in 100-nanosecond ticks since
// 1 January of the year 1, either without time zone (the date of a new record) or local with its
// offset from UTC.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fleet {

class DateTime {
public:
    enum class Kind { Unspecified, Local };
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    // 0001-01-01T00:00:00 without time zone.
    constexpr DateTime() = default;
    static DateTime Now();
    // The instant in this machine's local time.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point instant);
    // A wall-clock time with no zone, from its parts; nullopt for a date that does not exist.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             std::int64_t fractionTicks = 0);

    // "2024-03-09T14:05:07.1234567+01:00": the fraction only when there is one (trailing zeros
    // dropped), the offset only for a local time.
    std::string ToIsoString() const;
    // Reads that form back (a "Z" or an offset is turned into this machine's local time); nullopt
    // when the text is not such a date.
    static std::optional<DateTime> ParseIso(std::string_view text);

    std::int64_t ticks() const { return ticks_; }
    Kind kind() const { return kind_; }
    // Minutes east of UTC of a local time; 0 without time zone.
    int offsetMinutes() const { return offsetMinutes_; }

    bool operator==(const DateTime&) const = default;
    // Later means more ticks, whatever the kind.
    bool operator<(const DateTime& other) const { return ticks_ < other.ticks_; }

private:
    constexpr DateTime(std::int64_t ticks, Kind kind, int offsetMinutes)
        : ticks_(ticks), kind_(kind), offsetMinutes_(offsetMinutes) {}
    // Ticks of a UTC instant in this machine's local time; nullopt out of the years 1 to 9999.
    static std::optional<DateTime> LocalFromUtcTicks(std::int64_t utcTicks);

    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
    int offsetMinutes_ = 0;
};

}  // namespace fleet
