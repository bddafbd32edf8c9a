/*
 * Turns a dot's model into a placed, sized and coloured object, and draws the line that leaves it.
 * InitWithModel must come before Draw, because it stores the model and finds the line renderer
 * that Draw uses. After that, SetTouchStatus drives the colour, and the line methods rewrite the
 * renderer's two points.
 */
#include "game/Dot.h"

#include "game/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "shell/DispatcherTimer.h"

namespace dots {

using platform::Vector3;

float Dot::LabelSizeCoeff(OptionsProvider::EnumCaption caption) {
  return caption == OptionsProvider::EnumCaption::LowerCase ? 0.65f : 0.6f;
}

void Dot::InitWithModel(const dots::DotModel& model) {
  DotModel = model;
  // Clears a delay left by an earlier model, so the first dot turns orange after Draw only if a
  // new delay is set in between.
  _delayBeforeTargetSetting = -1;
  SetTouchStatus(DotStatus::StatusNone);
  MyLineRenderer = Owner().GetComponent<ui::LineRenderer>();
}

void Dot::Draw(const ui::UIWidget& canvasWidget) {
  if (!DotModel) return;
  const platform::SceneObject* area = canvasWidget.Owner().Parent();
  const ui::UIWidget* areaWidget = area != nullptr ? area->GetComponent<ui::UIWidget>() : nullptr;
  if (areaWidget == nullptr) {
    platform::Log::Error("Dot - Draw: the picture has no puzzle area widget above it");
    return;
  }
  const float cw = static_cast<float>(areaWidget->width);
  const float ch = static_cast<float>(areaWidget->height);
  const float sw = static_cast<float>(platform::Screen::Current().Width());
  const float sh = static_cast<float>(platform::Screen::Current().Height());

  Owner().SetName("_Dot_" + DotModel->Caption);
  // The screen size cancels out, leaving an offset from the area's centre. For an area 1000 wide
  // and 600 high, design point (625, 375) lands on (0, 0) and (0, 0) on (-500, 300). Y is flipped
  // because design coordinates grow downwards.
  const float x = cw * (DotModel->X / BaseOfDotCoordinates.x) + (sw - cw) * 0.5f - sw * 0.5f;
  const float y = ch - ch * (DotModel->Y / BaseOfDotCoordinates.y) + (sh - ch) * 0.5f - sh * 0.5f;
  Owner().SetLocalPosition(Vector3(x, y, -4.0f));

  const float diameter = ch * DotSizeCoeff;
  if (ui::UILabel* label = MyCaptionLabel.Get()) {
    label->text = DotModel->Caption;
    const OptionsProvider* options = Application::AppOptions.get();
    const float k = LabelSizeCoeff(options != nullptr ? options->CaptionMode() : OptionsProvider::CaptionModeDefault);
    // Scales the font to a share of the dot: an area 600 high gives a diameter of 45, and with
    // factor 0.6 and font size 30 the scale is 0.9. A font size of zero or less counts as 1 to
    // avoid dividing by it.
    const float scale = diameter * k / static_cast<float>(label->fontSize > 0 ? label->fontSize : 1);
    label->Owner().SetLocalScale(Vector3(scale, scale, 1.0f));
  }
  if (ui::LineRenderer* line = MyLineRenderer.Get()) {
    line->SetColors(RedColor, RedColor);
    line->SetWidth(LineSizeCoeff, LineSizeCoeff);
  }
  if (ui::UIWidget* widget = MyWidget.Get()) {
    widget->MakePixelPerfect();
    widget->SetDimensions(static_cast<int>(diameter), static_cast<int>(diameter));
  }
  // The dot with index 0 is where the puzzle starts, so it alone begins as the target.
  SetTouchStatus(DotModel->Index == 0 ? DotStatus::StatusTarget : DotStatus::StatusNone);
}

void Dot::SetTouchStatus(DotStatus status) {
  _touchStatus = status;
  switch (status) {
    case DotStatus::StatusTarget:
      SetColor(BlueColor);
      // A delay of 0 still goes through the timer; only a negative one leaves the target blue.
      if (_delayBeforeTargetSetting >= 0) StartOrangeDelay();
      break;
    case DotStatus::StatusSource:
      SetColor(RedColor);
      // Lines go just beneath the dots.
      if (ui::LineRenderer* line = MyLineRenderer.Get(); line != nullptr && line->sharedMaterial != nullptr) {
        if (const ui::UIWidget* widget = MyWidget.Get()) {
          line->sharedMaterial->renderQueue = widget->DrawCallRenderQueue() - 1;
        }
      }
      break;
    case DotStatus::StatusConnected:
      SetColor(RedColor);
      break;
    default:
      SetColor(BlueColor);
      break;
  }
}

void Dot::SetColor(const platform::Color& color) {
  if (ui::UIWidget* widget = MyWidget.Get()) widget->color = color;
}

void Dot::StartOrangeDelay() {
  auto* timer = Owner().AddComponent<DispatcherTimer>();
  timer->Interval = platform::TimeSpan::FromSeconds(_delayBeforeTargetSetting);
  platform::Ref<DispatcherTimer> self(timer);
  timer->Tick.Add([this, self](platform::Object*, const platform::EventArgs&) {
    // The dot may have been touched while the timer ran, so it turns orange only if it is still
    // the target. The timer then stops itself and ticks just once.
    if (_touchStatus == DotStatus::StatusTarget) SetColor(OrangeColor);
    if (DispatcherTimer* t = self.Get()) t->Stop();
  });
  timer->Begin();
}

void Dot::DrawLineToNextDot(const Dot& nextDot) {
  const Vector3 next = nextDot.Owner().LocalPosition();
  DrawLineToPoint(Vector3(next.x, next.y, 0.0f));
}

void Dot::DrawLineToPoint(const Vector3& point) {
  ui::LineRenderer* line = MyLineRenderer.Get();
  if (line == nullptr) return;
  const Vector3 own = Owner().LocalPosition();
  line->SetPositionCount(2);
  line->SetPosition(0, Vector3(0.0f, 0.0f, 1.0f));
  // The renderer's points are offsets from this dot, so its own position is subtracted: from a dot
  // at (100, 50), the point (160, 20) becomes (60, -30).
  line->SetPosition(1, Vector3(point.x - own.x, point.y - own.y, 1.0f));
}

// Hides the line by collapsing both ends onto the dot; the renderer stays enabled for the next
// draw.
void Dot::CancelAllLinesFromLineRenderer() {
  ui::LineRenderer* line = MyLineRenderer.Get();
  if (line == nullptr) return;
  line->SetPositionCount(2);
  line->SetPosition(0, Vector3::Zero());
  line->SetPosition(1, Vector3::Zero());
}

}  // namespace dots
