#include "resources/JsonReader.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace dots {

namespace {

using nlohmann::json;

// Builds the value from nlohmann's parse events, as its own builder does, but
// puts null where an array or object would open inside MaxDepth others and
// lets that container's events pass unbuilt. Linear in the text: nlohmann's
// callback builder rescans a whole array each time one of its objects ends.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(json& root) : _root(root) {}

  bool Cut() const { return _cut; }

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(json::number_integer_t value) { return Add(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Add(value); }
  bool number_float(json::number_float_t value, const json::string_t& /*text*/) { return Add(value); }
  bool string(json::string_t& value) { return Add(std::move(value)); }
  bool binary(json::binary_t& value) { return Add(std::move(value)); }
  bool start_object(std::size_t /*size*/) { return Open(json::value_t::object); }
  bool key(json::string_t& name) {
    if (_skipped == 0) _member = &(*_open.back())[name];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t /*size*/) { return Open(json::value_t::array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const json::exception& /*error*/) {
    return false;
  }

 private:
  // The new value's place: the root, the end of the open array, or the member just named.
  template <class Value>
  json* Place(Value&& value) {
    if (_open.empty()) {
      _root = json(std::forward<Value>(value));
      return &_root;
    }
    json& parent = *_open.back();
    if (parent.is_array()) {
      parent.emplace_back(std::forward<Value>(value));
      return &parent.back();
    }
    *_member = json(std::forward<Value>(value));
    return _member;
  }
  template <class Value>
  bool Add(Value&& value) {
    if (_skipped == 0) Place(std::forward<Value>(value));
    return true;
  }
  bool Open(json::value_t kind) {
    if (_skipped > 0 || _open.size() >= static_cast<std::size_t>(JsonReader::MaxDepth)) {
      if (_skipped++ == 0) {
        Place(nullptr);
        _cut = true;
      }
      return true;
    }
    // Only the last child of an open container is ever open, so these pointers stay valid.
    _open.push_back(Place(kind));
    return true;
  }
  bool Close() {
    if (_skipped > 0) {
      --_skipped;
    } else {
      _open.pop_back();
    }
    return true;
  }

  json& _root;
  std::vector<json*> _open;
  json* _member = nullptr;
  std::size_t _skipped = 0;  // how deep inside a skipped container the events are
  bool _cut = false;
};

}  // namespace

JsonReader::Result JsonReader::Parse(std::string_view text) {
  Result result;
  BoundedBuilder builder(result.value);
  if (!json::sax_parse(text, &builder)) {
    result.value = json(json::value_t::discarded);
    return result;
  }
  result.cut = builder.Cut();
  return result;
}

std::string JsonReader::CutProblem() {
  return "arrays or objects nested deeper than " + std::to_string(MaxDepth) + " levels read as null";
}

}  // namespace dots
