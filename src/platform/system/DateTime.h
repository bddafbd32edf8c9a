#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace dots::platform {

// A local date and time to whole seconds.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  static DateTime Now();

  // "2026-12-22T23:05:45": fixed and culture-free, so any device reads it back.
  std::string ToIsoString() const;
  // The ISO form (with "T" or a space), and the month-first form
  // "12/22/2026 11:05:45 PM" that some devices wrote; none for anything else
  // or for a date that does not exist.
  static std::optional<DateTime> Parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace dots::platform
