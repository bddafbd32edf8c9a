#pragma once

#include <string>
#include <string_view>

namespace dots::platform {

// The engine's key-value store of integers, floats and strings that persists
// between runs. Each key holds one value of one kind; reading it as another
// kind gives the default. Set/Delete change the store at once for reads;
// Save makes the changes durable.
class Preferences {
 public:
  virtual ~Preferences() = default;

  static Preferences& Current();

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes every change since the last Save durably; false when that failed
  // (said once in the log, not at every failed save).
  virtual bool Save() = 0;
  // Adds `delta` to the integer under `key` (nothing or another kind counts
  // as 0), clamped to the int range, then saves; returns the new value. A
  // store that several processes share adds to the value they wrote last,
  // so none of their additions is lost.
  virtual int AddToInt(std::string_view key, int delta);

  // a + b, held at INT_MIN or INT_MAX instead of overflowing.
  static int SaturatingAdd(int a, int b);
};

}  // namespace dots::platform
