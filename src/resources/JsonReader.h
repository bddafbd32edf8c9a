#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace dots {

// The one way data files are parsed as JSON. nlohmann's values copy, compare
// and print themselves recursively, so a value nested thousands deep would
// overflow the stack later, far from the file. Its parser keeps its own stack
// on the heap, and here nothing inside MaxDepth arrays or objects is built:
// an array or object there reads as null, and the rest of the text as written.
class JsonReader {
 public:
  static constexpr int MaxDepth = 64;

  struct Result {
    nlohmann::json value;  // a discarded value (is_discarded()) when the text is not JSON
    bool cut = false;      // an array or object nested deeper than MaxDepth was read as null
  };

  static Result Parse(std::string_view text);
  // What `cut` means, naming the limit, for the reader's message.
  static std::string CutProblem();
};

}  // namespace dots
