#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/log/RunGuarded.h"

namespace dots::platform {

// Identifies an anonymous subscription.
struct EventToken {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const EventToken&) const = default;
};

// A multicast list of handlers raised synchronously in subscription order.
// A subscription has a key: its owner object and a name, or a returned token.
// Adding a key that is present does nothing, so "remove, then add" leaves
// exactly one subscription. A raise walks a snapshot: a handler added during
// it runs from the next raise, one removed during it is skipped if it has not
// run yet, and one whose owner was destroyed is skipped and dropped.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Add(Handler handler) {
    EventToken token{NextToken()};
    Insert(Entry{nullptr, nullptr, {}, token.value, std::move(handler), false});
    return token;
  }

  // Keyed by owner and name; the handler is dropped once the owner is destroyed.
  // Returns false (and changes nothing) when the key is present.
  bool Add(const Object& owner, std::string_view name, Handler handler) {
    if (Contains(owner, name)) return false;
    Insert(Entry{&owner, owner.Life(), std::string(name), 0, std::move(handler), false});
    return true;
  }

  void Remove(EventToken token) {
    MarkRemoved([&](const Entry& e) { return e.owner == nullptr && e.token == token.value; });
  }
  void Remove(const Object& owner, std::string_view name) {
    MarkRemoved([&](const Entry& e) { return e.owner == &owner && e.name == name; });
  }
  void RemoveAll(const Object& owner) {
    MarkRemoved([&](const Entry& e) { return e.owner == &owner; });
  }
  void Clear() {
    MarkRemoved([](const Entry&) { return true; });
  }

  bool Contains(const Object& owner, std::string_view name) const {
    return Find([&](const Entry& e) { return e.owner == &owner && e.name == name; });
  }
  bool Contains(EventToken token) const {
    return Find([&](const Entry& e) { return e.owner == nullptr && e.token == token.value; });
  }
  bool HasHandlers() const {
    return Find([](const Entry&) { return true; });
  }

  // Raises the event; a handler that throws is logged and the rest still run.
  void Raise(Args... args) {
    ++_raising;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = _entries[i];
      if (entry.removed) continue;
      if (entry.life != nullptr && !entry.life->alive) {
        entry.removed = true;
        _dirty = true;
        continue;
      }
      RunGuarded([&] { entry.handler(args...); }, [] { return "Event handler"; });
    }
    if (--_raising == 0) Settle();
  }

 private:
  struct Entry {
    const Object* owner;
    std::shared_ptr<ObjectLife> life;
    std::string name;
    std::uint64_t token;
    Handler handler;
    bool removed;
  };

  static std::uint64_t NextToken() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }

  void Insert(Entry entry) {
    // During a raise the main list must not reallocate: its handlers may be running.
    (_raising > 0 ? _added : _entries).push_back(std::move(entry));
  }

  template <class Pred>
  void MarkRemoved(Pred pred) {
    for (auto* list : {&_entries, &_added}) {
      for (Entry& e : *list) {
        if (!e.removed && pred(e)) {
          e.removed = true;
          _dirty = true;
        }
      }
    }
    if (_raising == 0) Settle();
  }

  template <class Pred>
  bool Find(Pred pred) const {
    for (const auto* list : {&_entries, &_added}) {
      for (const Entry& e : *list) {
        if (!e.removed && (e.life == nullptr || e.life->alive) && pred(e)) return true;
      }
    }
    return false;
  }

  void Settle() {
    if (_dirty) {
      std::erase_if(_entries, [](const Entry& e) { return e.removed; });
      _dirty = false;
    }
    if (!_added.empty()) {
      for (Entry& e : _added) {
        if (!e.removed) _entries.push_back(std::move(e));
      }
      _added.clear();
    }
  }

  std::vector<Entry> _entries;
  std::vector<Entry> _added;
  int _raising = 0;
  bool _dirty = false;
};

}  // namespace dots::platform
