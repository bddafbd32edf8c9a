#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/assets/Texture.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIPivot.h"

namespace dots::ui {

class UIPanel;

// Base of everything the toolkit draws: a rectangle of `width` x `height`
// units placed by its object's transform at its pivot. A plain UIWidget
// draws nothing (a sized container for anchors and colliders); subclasses
// emit quads in OnFill. One widget per scene object.
//
// Alpha lives in `color.a`; what is drawn is color.a times the alpha of every
// panel above. Widgets of inactive objects, disabled widgets and widgets of
// disabled panels are not drawn.
class UIWidget : public platform::Component {
 public:
  int width = 100;  // units; a negative size draws as 0
  int height = 100;
  UIPivot pivot = UIPivot::Center;
  platform::Color color = platform::Color::White();
  int depth = 0;  // draw order within the panel; higher is drawn later (on top)

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  void SetDimensions(int w, int h) {
    width = w;
    height = h;
  }
  platform::Vector2 PivotOffset() const { return ui::PivotOffset(pivot); }
  platform::Vector2 LocalSize() const;

  // Bottom-left, top-left, top-right, bottom-right: in the object's local
  // units, and in world (UI) units through the object's transform.
  std::array<platform::Vector3, 4> LocalCorners() const;
  std::array<platform::Vector3, 4> WorldCorners() const;
  // The drawn rectangle in local units: (left, bottom, right, top).
  virtual platform::Vector4 DrawingDimensions() const;

  // The nearest panel at or above this widget's object; null when none.
  UIPanel* Panel() const;
  // color.a times the alpha of the panel chain.
  float FinalAlpha() const;

  // Drawn in the most recent frame the render stage built.
  bool IsVisible() const;
  // Position in the most recent frame's draw sequence (higher is on top);
  // -1 when it was not drawn. Input routing uses it to find the topmost widget.
  int LastDrawOrder() const { return IsVisible() ? _drawOrder : -1; }
  // The render order of the draw call the widget last took part in
  // (UIPanel::StartingRenderQueue upwards, one per draw call), kept while it
  // is hidden; StartingRenderQueue before its first. Lines set their
  // material's render order relative to it.
  int DrawCallRenderQueue() const;

  // Asks for the geometry to be made again (text laid out, caches dropped).
  virtual void MarkAsChanged() {}
  // Takes the natural pixel size of what the widget shows; nothing for a
  // plain widget.
  virtual void MakePixelPerfect() {}

  // The picture the geometry samples; null draws the quads in their colours.
  virtual const std::shared_ptr<platform::Texture>& MainTexture() const;
  // Appends this frame's quads in local units; colours without panel alpha.
  virtual void OnFill(UIGeometry& /*geometry*/) {}

 protected:
  // The widget's own rectangle (left, bottom, right, top) from its size and pivot.
  platform::Vector4 Rectangle() const;

 private:
  friend class UIRenderStage;

  static std::uint64_t _latestBuild;  // the render stage's most recent build
  std::uint64_t _drawnBuild = 0;
  int _drawOrder = -1;
  int _renderQueue = 3000;  // UIPanel::StartingRenderQueue until first drawn
  bool _fillFailed = false;
};

}  // namespace dots::ui
