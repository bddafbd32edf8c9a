/*
 * Keeps a list with one current position and logs bad input instead of failing on it. The
 * constructor settles the list and the starting index, SetIndex moves the index with wrap-around,
 * and CurrentEntry reads the element it selects.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace dots {

// A list and a current index that wraps: past the end is the first element,
// before the start the last.
template <class T>
class CycleListManager {
 public:
  CycleListManager(std::optional<std::vector<T>> initList, std::int32_t initValue) {
    if (!initList) {
      platform::Log::Error("CycleListManager - CycleListManager: Null list was sended to constructor");
      _myList.emplace();
    } else {
      _myList = std::move(initList);
      if (_myList->empty())
        platform::Log::Error("CycleListManager - CycleListManager: Empty list was sended to constructor");
    }
    // A start index out of range falls back to 0. For an empty list that still selects nothing,
    // which CurrentEntry checks for.
    if (initValue >= 0 && static_cast<std::size_t>(initValue) < _myList->size()) {
      _index = initValue;
    } else {
      platform::Log::Warning("CycleListManager - CycleListManager: myList does not have element with number" +
                             std::to_string(initValue) + "! First will be setted");
      _index = 0;
    }
  }

  std::int32_t Index() const { return _index; }
  // Takes an absolute index, not a step. With three entries, 3 becomes 0 and -1 becomes 2. The
  // overshoot is not carried over: 5 also becomes 0, not 2.
  void SetIndex(std::int32_t value) {
    if (!_myList) {
      platform::Log::Error("CycleListManager: I have uninitializated list!");
      _index = -1;
      return;
    }
    const auto count = static_cast<std::int32_t>(_myList->size());
    if (value >= count) {
      platform::Log::Warning("CycleListManager: Value exceeds the list's count. 0 will be set");
      _index = 0;
    } else if (value < 0) {
      platform::Log::Warning("CycleListManager: Value less than 0. Last value will be set");
      _index = count - 1;
    } else {
      _index = value;
    }
  }

  // None, with an error, for an empty list.
  const T* CurrentEntry() const {
    if (!_myList || _myList->empty()) {
      platform::Log::Error("CycleListManager: I have empty or uninitializated list!");
      return nullptr;
    }
    // The pointer leads into the stored list, so it must not outlive this manager.
    if (_index >= 0 && static_cast<std::size_t>(_index) < _myList->size()) return &(*_myList)[_index];
    platform::Log::Warning("CycleListManager: myList does not have element with number" + std::to_string(_index) +
                           "! First will be returned");
    return &_myList->front();
  }

  // Compares the index plus one with the size: of three entries, only index 2 is the end.
  bool TheEnd() const { return _myList && static_cast<std::size_t>(_index) + 1 == _myList->size(); }
  const std::vector<T>& Items() const { return *_myList; }

 private:
  std::optional<std::vector<T>> _myList;
  std::int32_t _index = 0;
};

}  // namespace dots
