#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/ui/UIClipping.h"

namespace dots::ui {

class UIWidget;

// A group of widgets drawn together: every widget below the panel's object
// down to the next panel belongs to it. Panels are drawn in `depth` order
// (ties in hierarchy order), their widgets in widget depth order. Alpha
// multiplies down the chain of panels; a clipping panel cuts its widgets (and
// those of panels below it) to its clip region.
class UIPanel : public platform::Component {
 public:
  // Draw calls are numbered from here upwards, one per run of widgets with
  // the same texture, in draw order.
  static constexpr int StartingRenderQueue = 3000;

  ~UIPanel() override;

  int depth = 0;
  float alpha = 1.0f;  // 0..1
  UIClipping clipping = UIClipping::None;
  // Centre x, y and size w, h in the panel's local units.
  platform::Vector4 baseClipRegion;
  // Moves the region over the content (scroll views move it and the panel's
  // position in opposite directions).
  platform::Vector2 clipOffset;

  // The nearest panel at or above `object` (disabled ones too); none is
  // created when there is none.
  static UIPanel* Find(const platform::SceneObject& object);
  // One above the highest depth of the enabled panels; 0 when there are none.
  static int NextUnusedDepth();
  // Enabled panels, in the order they were enabled.
  static const std::vector<UIPanel*>& List();
  // Marks every enabled panel for rebuilding.
  static void RebuildAll();

  // The content is made again in the next frame: every widget of the panel
  // is marked as changed.
  void SetDirty();
  bool IsDirty() const { return _dirty; }

  // The nearest panel above this one; null when none.
  UIPanel* ParentPanel() const;
  // alpha times the alpha of every panel above.
  float FinalAlpha() const;

  // Clipping is AlphaClip or SoftClip.
  bool IsClipping() const { return clipping == UIClipping::AlphaClip || clipping == UIClipping::SoftClip; }
  bool HasClipRegion() const { return clipping != UIClipping::None; }
  // baseClipRegion moved by clipOffset and cut down to the clip of the
  // clipping panels above, in this panel's local units; for a panel without
  // a region, the screen (or what the panels above leave of it).
  platform::Vector4 FinalClipRegion() const;
  // FinalClipRegion's corners in world units: bottom-left, top-left,
  // top-right, bottom-right.
  std::array<platform::Vector3, 4> WorldClipCorners() const;
  // What the panel's widgets may cover, in draw-list pixels (top-left
  // origin): the clip of this panel and every clipping panel above, or the
  // whole screen when none of them clips.
  platform::Rect DrawClipRect() const;
  // Whether any clipping is in force for this panel's widgets.
  bool ClipsContent() const;
  // A world point inside DrawClipRect (edges are inside).
  bool IsVisible(const platform::Vector3& worldPoint) const;

  // The widgets this panel owns (active ones, in hierarchy order).
  std::vector<UIWidget*> Widgets() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UIRenderStage;
  void Unlist();
  // The own region's bounds in draw-list pixels, before the panels above.
  platform::Rect OwnClipPixels() const;
  static platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b);
  static platform::Rect ScreenRect();

  bool _dirty = true;
  bool _listed = false;
};

}  // namespace dots::ui
