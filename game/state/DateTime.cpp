/*
 * Converts between tick counts, calendar parts and ISO text. Stored ticks are wall-clock time; UTC
 * ticks appear only as a step on the way and go through LocalFromUtcTicks, which adds this
 * machine's offset and checks the range. Text without an offset keeps its wall time, while text
 * with one is taken to UTC and then to local time. A save read in another time zone therefore
 * keeps its instant but can show another hour and offset.
 */
#include "game/state/DateTime.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"

namespace fleet {

namespace {

namespace chr = std::chrono;

constexpr std::int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;
// From 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;
constexpr std::int64_t kUnixEpochTicks = kDaysToUnixEpoch * kTicksPerDay;
// 9999-12-31T23:59:59.9999999
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr int kFractionDigits = 7;

// Rounds down, where plain division rounds toward zero. FloorDiv(-1, 10) has quotient 0 and
// remainder -1, so it returns -1. Instants before 1970 need this: half a second before the epoch
// belongs to second -1, not to second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Takes exactly count digits, with no sign or space. After a false result out may be untouched or
// hold part of the number, so callers must not use it.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

bool Char(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks) {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || fractionTicks < 0 || fractionTicks >= kTicksPerSecond)
        return std::nullopt;
    chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                             chr::day{static_cast<unsigned>(day)}};
    // Month and day are checked here, leap years included, so 30 February is refused; the test
    // above covers the other parts.
    if (!date.ok()) return std::nullopt;
    std::int64_t days = chr::sys_days(date).time_since_epoch().count() + kDaysToUnixEpoch;
    // The seconds of the day are at most 86,399 and fit an int; multiplying by the 64-bit tick
    // constant widens them. For 14:05:07 they are 50,400 + 300 + 7 = 50,707.
    std::int64_t ticks = days * kTicksPerDay + (hour * 3600 + minute * 60 + second) * kTicksPerSecond + fractionTicks;
    return DateTime(ticks, Kind::Unspecified, 0);
}

std::optional<DateTime> DateTime::LocalFromUtcTicks(std::int64_t utcTicks) {
    if (utcTicks < 0 || utcTicks > kMaxTicks) return std::nullopt;
    auto unixSeconds = static_cast<time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    struct tm local {};
    int offsetMinutes = 0;
    // The offset is the one in force at that instant, daylight saving included, not today's. It is
    // cut to whole minutes, and stays 0 if the conversion fails.
    if (localtime_r(&unixSeconds, &local)) offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    // The offset is added to the full tick count, so the fraction dropped for localtime_r is kept.
    // One hour east adds 36,000,000,000 ticks.
    std::int64_t localTicks = utcTicks + std::int64_t{offsetMinutes} * 60 * kTicksPerSecond;
    // Checked a second time because the offset can push an instant near either end out of range,
    // such as the first hour of year 1 in a zone west of UTC.
    if (localTicks < 0 || localTicks > kMaxTicks) return std::nullopt;
    return DateTime(localTicks, Kind::Local, offsetMinutes);
}

DateTime DateTime::FromTimePoint(chr::system_clock::time_point instant) {
    std::int64_t sinceUnix = FloorDiv(chr::duration_cast<chr::nanoseconds>(instant.time_since_epoch()).count(), 100);
    // An instant outside the years 1 to 9999 becomes the default date instead of an error.
    return LocalFromUtcTicks(sinceUnix + kUnixEpochTicks).value_or(DateTime());
}

DateTime DateTime::Now() { return FromTimePoint(engine::Time::WallClockNow()); }

std::string DateTime::ToIsoString() const {
    std::int64_t days = ticks_ / kTicksPerDay;
    std::int64_t inDay = ticks_ % kTicksPerDay;
    chr::year_month_day date{chr::sys_days{chr::days{days - kDaysToUnixEpoch}}};
    std::int64_t seconds = inDay / kTicksPerSecond;
    std::int64_t fraction = inDay % kTicksPerSecond;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    std::string out = buffer;
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        std::string digits = buffer;
        // A fraction of 5,000,000 ticks is printed as .5000000 and cut to .5. As the fraction is
        // not zero, a digit always remains after the point.
        digits.erase(digits.find_last_not_of('0') + 1);
        out += digits;
    }
    if (kind_ == Kind::Local) {
        // The sign is printed separately, since dividing -90 directly would put a minus on both
        // parts; this way it gives -01:30.
        int magnitude = std::abs(offsetMinutes_);
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', magnitude / 60,
                      magnitude % 60);
        out += buffer;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int year, month, day, hour, minute, second;
    if (!Digits(text, 0, 4, year) || !Char(text, 4, '-') || !Digits(text, 5, 2, month) || !Char(text, 7, '-') ||
        !Digits(text, 8, 2, day) || !Char(text, 10, 'T') || !Digits(text, 11, 2, hour) || !Char(text, 13, ':') ||
        !Digits(text, 14, 2, minute) || !Char(text, 16, ':') || !Digits(text, 17, 2, second))
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (Char(text, at, '.')) {
        std::size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
            // An eighth digit makes the text invalid; it is not rounded away.
            if (digits == kFractionDigits) return std::nullopt;
            fraction = fraction * 10 + (text[at] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: .5 is read as 5 with one digit, and six more
        // multiplications give 5,000,000.
        for (; digits < kFractionDigits; ++digits) fraction *= 10;
    }
    auto wall = FromParts(year, month, day, hour, minute, second, fraction);
    if (!wall) return std::nullopt;
    if (at == text.size()) return wall;
    int offsetMinutes = 0;
    if (Char(text, at, 'Z') && at + 1 == text.size()) {
        offsetMinutes = 0;
    } else {
        int offsetHours, offsetRest;
        bool sign = Char(text, at, '+') || Char(text, at, '-');
        if (!sign || !Digits(text, at + 1, 2, offsetHours) || !Char(text, at + 3, ':') ||
            !Digits(text, at + 4, 2, offsetRest) || at + 6 != text.size() || offsetHours > 23 || offsetRest > 59)
            return std::nullopt;
        offsetMinutes = (offsetHours * 60 + offsetRest) * (text[at] == '-' ? -1 : 1);
    }
    // Subtracting the offset gives UTC: 14:05 at +01:00 becomes 13:05. If this leaves the valid
    // range, the call returns nullopt.
    return LocalFromUtcTicks(wall->ticks_ - std::int64_t{offsetMinutes} * 60 * kTicksPerSecond);
}

}  // namespace fleet
