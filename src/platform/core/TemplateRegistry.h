#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Template.h"

namespace dots::platform {

// Templates by name, for lookups by path through the resource store. Emptied
// when the engine is torn down.
class TemplateRegistry {
 public:
  static void Register(Template templateObject);
  // Null when no template has that name.
  static const Template* Find(std::string_view name);
  static void Clear();

 private:
  static std::map<std::string, Template, std::less<>>& Entries();
};

}  // namespace dots::platform
