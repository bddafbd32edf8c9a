#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace dots {

// Stacks the children of its object edge to edge by their box colliders'
// sizes: a vertical list puts the first child's centre at y = 0 and the
// rest below it, every left edge at x = 0; a horizontal list puts the first
// centre at x = 0 and the rest to the right, every top edge at y = 0.
// Children without a collider (and, with hideInactive, inactive ones) take
// no place. Laid out once before the first frame, then every frame unless
// RunOnlyOnce, or when Reposition is set. A scroll view above the list is
// told to update its scroll bars.
class UIList : public platform::Component {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };

  Arrangement arrangement = Arrangement::Vertical;
  bool animateSmoothly = false;  // kept for the editor: the layout is always immediate
  bool sorted = false;           // by name (SortByName) instead of the hierarchy order
  bool hideInactive = true;
  bool mStarted = false;
  // A layout is due.
  bool Reposition = false;
  bool RunOnlyOnce = true;

  // Lays the children out now (before the list started: when it starts).
  void OnReposition();

  // Names compared as people read them: letters without regard to case
  // first, then lower case before upper case.
  static bool SortByName(const platform::SceneObject* a, const platform::SceneObject* b);

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<platform::SceneObject*> Children() const;
};

}  // namespace dots
