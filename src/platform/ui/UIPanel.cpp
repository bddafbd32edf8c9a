/*
 * Keeps the list of enabled panels and works out, for each, its alpha, clip area and widgets from
 * its place in the object tree. Panels nest through their objects' parents: alpha multiplies up
 * the chain, and clip rectangles are intersected up it. Clipping is combined in draw-list pixels,
 * the space panels with different transforms share, and converted back to local units where a
 * region is asked for. The static list holds raw pointers, so a panel must leave it when disabled
 * or destroyed.
 */
#include "platform/ui/UIPanel.h"

#include <algorithm>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Rect;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

namespace {

std::vector<UIPanel*>& Panels() {
  static std::vector<UIPanel*> panels;
  // Registered once, on first use. A panel unlisted after the reset is simply not found, which
  // Unlist tolerates.
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { panels.clear(); }), true);
  (void)resetWithEngine;
  return panels;
}

// Axis-aligned bounds of a panel's region in draw-list pixels.
Rect PixelBounds(const SceneObject& object, const Vector4& region) {
  // The region holds its centre in x and y and its size in z and w.
  const float halfW = region.z * 0.5f;
  const float halfH = region.w * 0.5f;
  const Vector3 corners[4] = {{region.x - halfW, region.y - halfH, 0.0f},
                              {region.x - halfW, region.y + halfH, 0.0f},
                              {region.x + halfW, region.y + halfH, 0.0f},
                              {region.x + halfW, region.y - halfH, 0.0f}};
  // Starts with the bounds inside out, so the first corner sets all four.
  float xMin = std::numeric_limits<float>::max();
  float yMin = xMin;
  float xMax = -xMin;
  float yMax = -xMin;
  for (const Vector3& corner : corners) {
    // All four corners are needed because a rotated object can make any of them the outermost. Its
    // bounds are then larger than the region itself.
    const Vector2 pixel = UIRoot::WorldToDrawPixel(object.TransformPoint(corner));
    xMin = std::min(xMin, pixel.x);
    yMin = std::min(yMin, pixel.y);
    xMax = std::max(xMax, pixel.x);
    yMax = std::max(yMax, pixel.y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// A draw-list pixel rectangle as a region (centre, size) in the object's local units.
Vector4 LocalRegion(const SceneObject& object, const Rect& pixels) {
  const Vector2 corners[4] = {{pixels.XMin(), pixels.YMin()},
                              {pixels.XMin(), pixels.YMax()},
                              {pixels.XMax(), pixels.YMax()},
                              {pixels.XMax(), pixels.YMin()}};
  float xMin = std::numeric_limits<float>::max();
  float yMin = xMin;
  float xMax = -xMin;
  float yMax = -xMin;
  for (const Vector2& corner : corners) {
    // The same corner walk in the other direction; under rotation the result encloses the pixel
    // rectangle rather than matching it.
    const Vector3 local = object.InverseTransformPoint(UIRoot::DrawPixelToWorld(corner));
    xMin = std::min(xMin, local.x);
    yMin = std::min(yMin, local.y);
    xMax = std::max(xMax, local.x);
    yMax = std::max(yMax, local.y);
  }
  return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f, xMax - xMin, yMax - yMin};
}

}  // namespace

UIPanel::~UIPanel() { Unlist(); }

void UIPanel::OnEnable() {
  // The flag keeps a panel from being listed twice when it is enabled again.
  if (!_listed) Panels().push_back(this);
  _listed = true;
  _dirty = true;
}

void UIPanel::OnDisable() { Unlist(); }

// Runs on disable and again on destruction; the flag makes the second call do nothing.
void UIPanel::Unlist() {
  if (!_listed) return;
  auto& panels = Panels();
  panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end());
  _listed = false;
}

// The search starts at the object itself, so a panel's own object finds that panel. ParentPanel
// therefore starts one level higher.
UIPanel* UIPanel::Find(const SceneObject& object) {
  for (const SceneObject* current = &object; current != nullptr; current = current->Parent()) {
    if (auto* panel = current->GetComponent<UIPanel>()) return panel;
  }
  return nullptr;
}

int UIPanel::NextUnusedDepth() {
  const auto& panels = Panels();
  if (panels.empty()) return 0;
  int highest = std::numeric_limits<int>::min();
  for (const UIPanel* panel : panels) highest = std::max(highest, panel->depth);
  // Stays at the largest int instead of overflowing. Depths 0 and 5 give 6; disabled panels are
  // not counted.
  return highest == std::numeric_limits<int>::max() ? highest : highest + 1;
}

const std::vector<UIPanel*>& UIPanel::List() { return Panels(); }

void UIPanel::RebuildAll() {
  // Walks the live list, so marking widgets must not enable or disable a panel.
  for (UIPanel* panel : Panels()) panel->SetDirty();
}

void UIPanel::SetDirty() {
  _dirty = true;
  for (UIWidget* widget : Widgets()) widget->MarkAsChanged();
}

UIPanel* UIPanel::ParentPanel() const {
  const SceneObject* parent = Owner().Parent();
  return parent != nullptr ? Find(*parent) : nullptr;
}

float UIPanel::FinalAlpha() const {
  // Each alpha is clamped before multiplying, so a value of 2 on one panel cannot make up for 0.5
  // on another; the result is 0.5.
  float result = platform::Mathf::Clamp01(alpha);
  for (const UIPanel* above = ParentPanel(); above != nullptr; above = above->ParentPanel()) {
    result *= platform::Mathf::Clamp01(above->alpha);
  }
  return result;
}

Rect UIPanel::Intersect(const Rect& a, const Rect& b) {
  const float xMin = std::max(a.XMin(), b.XMin());
  const float yMin = std::max(a.YMin(), b.YMin());
  // Rectangles that do not meet give an empty one instead of a negative size: 0 to 10 and 20 to 30
  // yield 20 to 20.
  const float xMax = std::max(xMin, std::min(a.XMax(), b.XMax()));
  const float yMax = std::max(yMin, std::min(a.YMax(), b.YMax()));
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect UIPanel::ScreenRect() {
  const platform::Screen& screen = platform::Screen::Current();
  return {0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

Rect UIPanel::OwnClipPixels() const {
  // The offset shifts the region's centre, and negative sizes count as empty.
  const Vector4 region{baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y,
                       std::max(baseClipRegion.z, 0.0f), std::max(baseClipRegion.w, 0.0f)};
  return PixelBounds(Owner(), region);
}

bool UIPanel::ClipsContent() const {
  // True when this panel or one above it clips, which tells callers whether DrawClipRect is a real
  // clip or just the screen.
  for (const UIPanel* panel = this; panel != nullptr; panel = panel->ParentPanel()) {
    if (panel->IsClipping()) return true;
  }
  return false;
}

Rect UIPanel::DrawClipRect() const {
  const UIPanel* above = ParentPanel();
  const bool aboveClips = above != nullptr && above->ClipsContent();
  // A panel that does not clip passes on the clip from above, so nested content stays cut by the
  // outer panel.
  if (!IsClipping()) return aboveClips ? above->DrawClipRect() : ScreenRect();
  const Rect own = OwnClipPixels();
  // The recursion brings in every clipping panel above. The result is not cut to the screen.
  return aboveClips ? Intersect(own, above->DrawClipRect()) : own;
}

Vector4 UIPanel::FinalClipRegion() const {
  const UIPanel* above = ParentPanel();
  const bool aboveClips = above != nullptr && above->ClipsContent();
  // This tests for a region, not for clipping as DrawClipRect does. Without one, the area from
  // above or the screen is used, in this object's units.
  if (!HasClipRegion()) return LocalRegion(Owner(), aboveClips ? above->DrawClipRect() : ScreenRect());
  const Vector4 own{baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z,
                    baseClipRegion.w};
  if (!aboveClips) return own;
  const Vector4 limit = LocalRegion(Owner(), above->DrawClipRect());
  // Intersects as edges, then returns to centre and size. Own centre 0, size 100 is -50 to 50; a
  // limit of 10 to 70 leaves 10 to 50, so centre 30, size 40.
  const float xMin = std::max(own.x - own.z * 0.5f, limit.x - limit.z * 0.5f);
  const float xMax = std::max(xMin, std::min(own.x + own.z * 0.5f, limit.x + limit.z * 0.5f));
  const float yMin = std::max(own.y - own.w * 0.5f, limit.y - limit.w * 0.5f);
  const float yMax = std::max(yMin, std::min(own.y + own.w * 0.5f, limit.y + limit.w * 0.5f));
  return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f, xMax - xMin, yMax - yMin};
}

std::array<Vector3, 4> UIPanel::WorldClipCorners() const {
  // Corners run bottom-left, top-left, top-right, bottom-right in local space before the
  // transform.
  const Vector4 r = FinalClipRegion();
  const float halfW = r.z * 0.5f;
  const float halfH = r.w * 0.5f;
  const SceneObject& object = Owner();
  return {
      object.TransformPoint({r.x - halfW, r.y - halfH, 0.0f}), object.TransformPoint({r.x - halfW, r.y + halfH, 0.0f}),
      object.TransformPoint({r.x + halfW, r.y + halfH, 0.0f}), object.TransformPoint({r.x + halfW, r.y - halfH, 0.0f})};
}

bool UIPanel::IsVisible(const Vector3& worldPoint) const {
  const Rect clip = DrawClipRect();
  const Vector2 pixel = UIRoot::WorldToDrawPixel(worldPoint);
  // Points on the edge count as visible. Only the clip area is tested, not alpha.
  return pixel.x >= clip.XMin() && pixel.x <= clip.XMax() && pixel.y >= clip.YMin() && pixel.y <= clip.YMax();
}

std::vector<UIWidget*> UIPanel::Widgets() const {
  std::vector<UIWidget*> found;
  // The lambda receives itself as an argument because it cannot name itself to recurse. Parents
  // are added before their children, in child order.
  auto visit = [&](auto& self, const SceneObject& object) -> void {
    if (!object.ActiveInHierarchy()) return;
    // A nested panel owns everything below it, so the walk stops there. The owner is exempt, since
    // it carries this panel and would end the walk at once.
    if (&object != &Owner() && object.GetComponent<UIPanel>() != nullptr) return;
    if (auto* widget = object.GetComponent<UIWidget>()) found.push_back(widget);
    for (int i = 0; i < object.ChildCount(); ++i) self(self, *object.GetChild(i));
  };
  visit(visit, Owner());
  return found;
}

}  // namespace dots::ui
