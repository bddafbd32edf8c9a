/*
 * Keeps the templates in one static map that is created on first use and reached through Entries.
 */
#include "platform/core/TemplateRegistry.h"

#include "platform/core/EngineCore.h"

namespace dots::platform {

std::map<std::string, Template, std::less<>>& TemplateRegistry::Entries() {
  static std::map<std::string, Template, std::less<>> entries;
  // A static initialiser runs once, so the reset is added a single time however often Entries is
  // called.
  static const bool resetWithEngine = (EngineCore::AddClassReset([] { entries.clear(); }), true);
  (void)resetWithEngine;
  return entries;
}

void TemplateRegistry::Register(Template templateObject) {
  std::string name = templateObject.Name();
  // A template with a name already in use replaces the earlier one.
  Entries().insert_or_assign(std::move(name), std::move(templateObject));
}

const Template* TemplateRegistry::Find(std::string_view name) {
  auto& entries = Entries();
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

void TemplateRegistry::Clear() { Entries().clear(); }

}  // namespace dots::platform
