#pragma once

#include <cstdint>
#include <optional>

#include "game/DotModel.h"
#include "game/DotStatus.h"
#include "game/OptionsProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots {

namespace ui {
class LineRenderer;
class UILabel;
class UIWidget;
}  // namespace ui

// One dot of the puzzle on screen: its picture, caption and the line that
// leaves it. It places and sizes itself from the puzzle area and shows its
// state by colour.
class Dot : public platform::Component {
 public:
  static constexpr float DotSizeCoeff = 0.075f;  // diameter / puzzle area height
  static constexpr float LineSizeCoeff = 0.06f;  // line width, in the line renderer's units
  static constexpr platform::Color RedColor{0.8f, 0.0f, 0.0f, 1.0f};
  static constexpr platform::Color OrangeColor{1.0f, 0.6f, 0.0f, 1.0f};
  static constexpr platform::Color BlueColor{0.0f, 0.0f, 0.54509807f, 1.0f};
  // Caption size / dot diameter, by caption kind.
  static float LabelSizeCoeff(OptionsProvider::EnumCaption caption);

  const platform::Vector2 BaseOfDotCoordinates{1250.0f, 750.0f};
  platform::Ref<ui::UILabel> MyCaptionLabel;
  platform::Ref<ui::UIWidget> MyWidget;
  platform::Ref<ui::LineRenderer> MyLineRenderer;
  std::optional<dots::DotModel> DotModel;

  void InitWithModel(const dots::DotModel& model);
  // Lays the dot out over the puzzle area: the widget on canvasWidget's parent.
  void Draw(const ui::UIWidget& canvasWidget);

  DotStatus TouchStatus() const { return _touchStatus; }
  void SetTouchStatus(DotStatus status);
  // Seconds before a target dot turns orange; negative: never.
  std::int32_t DelayBeforeTargetSetting() const { return _delayBeforeTargetSetting; }
  void SetDelayBeforeTargetSetting(std::int32_t seconds) { _delayBeforeTargetSetting = seconds; }

  void DrawLineToNextDot(const Dot& nextDot);
  // `point` is in the coordinates of the dots' common parent.
  void DrawLineToPoint(const platform::Vector3& point);
  void CancelAllLinesFromLineRenderer();

 private:
  void SetColor(const platform::Color& color);
  void StartOrangeDelay();

  std::int32_t _delayBeforeTargetSetting = -1;
  DotStatus _touchStatus = DotStatus::StatusNone;
};

}  // namespace dots
