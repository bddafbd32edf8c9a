/*
 * Holds a duration as a signed 64-bit tick count, so sums, differences and comparisons are exact
 * integer work. Floating point enters just when converting from or to milliseconds and seconds.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace dots::platform {

// A length of time in 100-nanosecond ticks, exact for whole milliseconds.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;

  constexpr TimeSpan() = default;
  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan FromMilliseconds(double ms) { return TimeSpan(Round(ms * TicksPerMillisecond)); }
  static constexpr TimeSpan FromSeconds(double seconds) { return TimeSpan(Round(seconds * TicksPerSecond)); }

  constexpr std::int64_t Ticks() const { return _ticks; }
  // The cast comes before the division to keep the fraction: 15,000,000 ticks give 1.5, not 1.
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
  constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
  // Compares the tick counts, and being defaulted also supplies ==.
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  // Private and explicit, so a bare number cannot become a span without its unit being named.
  constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
  static constexpr std::int64_t Round(double ticks) {
    // The cast cuts toward zero, so half a tick is added away from zero first: 2.6 becomes 3.1 and
    // then 3, -2.6 becomes -3.1 and then -3.
    return static_cast<std::int64_t>(ticks < 0 ? ticks - 0.5 : ticks + 0.5);
  }

  std::int64_t _ticks = 0;
};

}  // namespace dots::platform
