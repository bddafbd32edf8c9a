/*
 * Reads the local clock and converts date-times to and from text. Parse tries the ISO form, then
 * the month-first form with AM or PM; both walk the text with a Reader and check mainly its shape,
 * and Valid then checks the calendar ranges for either.
 */
#include "platform/system/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace dots::platform {

namespace {

// 2000 is a leap year and 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so it must be 1 to 12; Valid tests it before calling here.
  return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

bool Valid(const DateTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 59;
}

// Reads digits into `value`, then expects `separator` (0: the end of the text).
class Reader {
 public:
  explicit Reader(std::string_view text) : _text(text) {}
  bool Number(int& value, std::size_t minDigits, std::size_t maxDigits) {
    // Counts the whole run of digits, so "123" with a maximum of 2 fails instead of being read as
    // 12. A failed read leaves the position unchanged.
    std::size_t digits = 0;
    while (_pos + digits < _text.size() && _text[_pos + digits] >= '0' && _text[_pos + digits] <= '9') ++digits;
    if (digits < minDigits || digits > maxDigits) return false;
    std::from_chars(_text.data() + _pos, _text.data() + _pos + digits, value);
    _pos += digits;
    return true;
  }
  bool Char(char c) {
    if (_pos >= _text.size() || _text[_pos] != c) return false;
    ++_pos;
    return true;
  }
  bool Word(std::string_view word) {
    // The position never passes the end, so substr cannot throw; a remainder that is too short
    // simply compares unequal.
    if (_text.substr(_pos, word.size()) != word) return false;
    _pos += word.size();
    return true;
  }
  bool AtEnd() const { return _pos == _text.size(); }

 private:
  std::string_view _text;
  std::size_t _pos = 0;
};

std::optional<DateTime> ParseIso(std::string_view text) {
  DateTime t;
  Reader r(text);
  if (!r.Number(t.year, 4, 4) || !r.Char('-') || !r.Number(t.month, 2, 2) || !r.Char('-') || !r.Number(t.day, 2, 2))
    return std::nullopt;
  if (!r.Char('T') && !r.Char(' ')) return std::nullopt;
  if (!r.Number(t.hour, 2, 2) || !r.Char(':') || !r.Number(t.minute, 2, 2) || !r.Char(':') ||
      !r.Number(t.second, 2, 2) || !r.AtEnd())
    return std::nullopt;
  return t;
}

std::optional<DateTime> ParseMonthFirst(std::string_view text) {
  DateTime t;
  Reader r(text);
  if (!r.Number(t.month, 1, 2) || !r.Char('/') || !r.Number(t.day, 1, 2) || !r.Char('/') || !r.Number(t.year, 4, 4) ||
      !r.Char(' ') || !r.Number(t.hour, 1, 2) || !r.Char(':') || !r.Number(t.minute, 2, 2) || !r.Char(':') ||
      !r.Number(t.second, 2, 2) || !r.Char(' '))
    return std::nullopt;
  const bool pm = r.Word("PM");
  // A failed Word consumes nothing, so AM is tried at the same place.
  if (!pm && !r.Word("AM")) return std::nullopt;
  if (!r.AtEnd() || t.hour < 1 || t.hour > 12) return std::nullopt;
  // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
  t.hour = t.hour % 12 + (pm ? 12 : 0);
  return t;
}

}  // namespace

DateTime DateTime::Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  static std::mutex mutex;  // std::localtime shares one buffer
  // Held until the fields are copied out of the shared buffer.
  std::lock_guard lock(mutex);
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return DateTime{};
  // tm counts years from 1900 and months from 0. A leap second, 60, becomes 59, the highest that
  // Valid accepts.
  return DateTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                  local->tm_hour,        local->tm_min,     local->tm_sec > 59 ? 59 : local->tm_sec};
}

std::string DateTime::ToIsoString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::optional<DateTime> parsed = ParseIso(text);
  if (!parsed) parsed = ParseMonthFirst(text);
  // 2023-02-29 has the right shape and gets this far, but February 2023 has 28 days, so it is
  // refused.
  if (parsed && !Valid(*parsed)) return std::nullopt;
  return parsed;
}

}  // namespace dots::platform
