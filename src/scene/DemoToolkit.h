#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace dots {

namespace ui {
class UILabel;
class UISprite;
}  // namespace ui

// The toolkit part of the demo: a panel with a background picture, a row of
// coloured dots to tap (each tap bounces the dot and says which it was), a
// label, and a check box that mutes the dots' bounce.
class DemoToolkit : public platform::Component {
 public:
  static constexpr int DotCount = 5;

  // The screen positions (bottom-left origin) of the dots' centres.
  static std::vector<platform::Vector2> DotScreenCentres();

 protected:
  void Start() override;

 private:
  void Tapped(int index);

  platform::Ref<ui::UILabel> _label;
  std::vector<platform::Ref<ui::UISprite>> _dots;
  bool _bounce = true;
};

}  // namespace dots
