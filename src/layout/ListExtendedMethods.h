#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace dots {

class ListExtendedMethods {
 public:
  // Fisher-Yates from the end, with a generator seeded from the clock for
  // each call. A list of one element draws no number at all.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    platform::Random random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Shuffle(list, random);
  }

  template <class T>
  static void Shuffle(std::vector<T>& list, platform::Random& random) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = random.Range(0, n);
      --n;
      std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }

  // An element at a random index, drawn from the engine's generator; an
  // empty list is an error.
  template <class T>
  static T& GetRandomItem(std::vector<T>& list);
};

}  // namespace dots

#include "platform/engine/Engine.h"

namespace dots {

template <class T>
T& ListExtendedMethods::GetRandomItem(std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range("GetRandomItem: the list is empty");
  const int index = platform::Engine::Current().GetRandom().Range(0, static_cast<int>(list.size()));
  return list[static_cast<std::size_t>(index)];
}

}  // namespace dots
