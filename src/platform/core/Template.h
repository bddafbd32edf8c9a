#pragma once

#include <functional>
#include <string>
#include <utility>

namespace dots::platform {

class SceneObject;

// A prepared scene object: a named factory that builds a fresh subtree each
// time it is instantiated. The scene registers its templates by name.
class Template {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

  const std::string& Name() const { return _name; }
  bool IsSet() const { return static_cast<bool>(_builder); }
  explicit operator bool() const { return IsSet(); }

  // A new top-level object named after the template, built by the factory;
  // null for an empty template.
  SceneObject* Instantiate() const;

 private:
  std::string _name;
  Builder _builder;
};

}  // namespace dots::platform
