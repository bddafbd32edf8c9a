/*
 * Publishes and finds component members through one list shared by the whole process, matched on
 * the component's dynamic type and a name.
 */
#include "resources/NamedMemberRegistry.h"

#include <utility>

namespace dots {

std::vector<NamedMemberRegistry::Entry>& NamedMemberRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void NamedMemberRegistry::Add(std::type_index kind, std::string name, Reach reach) {
  for (Entry& entry : Entries()) {
    if (entry.kind == kind && entry.name == name) {
      entry.reach = std::move(reach);
      return;
    }
  }
  Entries().push_back(Entry{kind, std::move(name), std::move(reach)});
}

NamedMemberRegistry::Member NamedMemberRegistry::Find(platform::Component& component, std::string_view name) {
  const std::type_index kind = typeid(component);
  for (const Entry& entry : Entries()) {
    if (entry.kind == kind && entry.name == name) return entry.reach(component);
  }
  // An entry of another kind answers only when its dynamic_cast succeeds, so this pass finds
  // members of base classes. If two bases publish the name, the one published first wins.
  for (const Entry& entry : Entries()) {
    if (entry.kind == kind || entry.name != name) continue;
    Member member = entry.reach(component);
    if (!std::holds_alternative<std::monostate>(member)) return member;
  }
  return std::monostate{};
}

}  // namespace dots
