#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace dots {

class GamePageBase;

// What the next and previous buttons share: the page they step, found once
// before the first frame, and the toolkit's click on their object.
class UIButtonTaskStep : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> GamePage;

 protected:
  UIButtonTaskStep() = default;
  void Start() override;
  virtual void Step(GamePageBase& page) = 0;

  platform::Ref<GamePageBase> _gamePageBase;
};

}  // namespace dots
