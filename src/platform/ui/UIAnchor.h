#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace dots::ui {

class UIWidget;

// Places its object at a side of a container: the container widget's
// rectangle, or the screen when none is set (the object must then be under
// a UIRoot, whose world units are screen pixels). relativeOffset moves it by
// a fraction of the container's size, pixelOffset by world units. Only the
// position changes (z is kept); the object's widget pivot decides which of
// its points sits there. It runs every frame, or with runOnlyOnce at start
// and again whenever the screen size changes.
class UIAnchor : public platform::Component {
 public:
  enum class Side { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  Side side = Side::Center;
  platform::Vector2 relativeOffset;
  platform::Vector2 pixelOffset;
  platform::Ref<UIWidget> container;
  bool runOnlyOnce = false;

  // Places the object now.
  void Apply();

 protected:
  void Start() override;
  void Update() override;

 private:
  int _screenWidth = 0;
  int _screenHeight = 0;
};

}  // namespace dots::ui
