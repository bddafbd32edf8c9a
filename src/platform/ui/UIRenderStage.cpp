/*
 * Walks the active root trees into flat panel, widget and line entries, sorts them into draw
 * order, turns them into batches of triangles in pixels and hands the list to the device, by
 * default only when it differs from the last one drawn. Build runs Collect, Emit and Report in
 * that order, since each reads what the one before left in the member vectors. Render wraps Build
 * with the decision to draw. Entries name panels and visited objects by index, so those vectors
 * may grow during the walk.
 */
#include "platform/ui/UIRenderStage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <limits>

#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Color;
using platform::DrawBatch;
using platform::DrawVertex;
using platform::Rect;
using platform::SceneObject;
using platform::Texture;
using platform::Vector2;
using platform::Vector3;

namespace {

// Alpha at or below this counts as nothing to draw: a widget of alpha 0.05 in a panel of alpha
// 0.01 comes to 0.0005 and is skipped.
constexpr float InvisibleAlpha = 0.001f;

std::uint64_t latestBuild = 0;  // shared by every stage, so builds never repeat a number

// Strict on all sides, so a box that merely touches the edge is outside: on an 800 wide screen a
// quad starting at x = 800 is skipped.
bool Overlaps(float xMin, float yMin, float xMax, float yMax, const Rect& area) {
  return xMax > area.XMin() && xMin < area.XMax() && yMax > area.YMin() && yMin < area.YMax();
}

}  // namespace

// A panel with the alpha and clip of the panels above already folded in, so emitting never climbs
// the chain.
struct UIRenderStage::PanelEntry {
  UIPanel* panel = nullptr;  // null for the implicit panel of a root
  int depth = 0;
  std::size_t order = 0;
  float alpha = 1.0f;
  bool clipped = false;
  Rect clip;     // in force when clipped
  Rect visible;  // what can be seen: the clip within the screen
};

// `panel` indexes _panels and `visit` indexes _visited and _drawn. `rank` stays 0 until Emit has
// sorted the panels.
struct UIRenderStage::WidgetEntry {
  UIWidget* widget = nullptr;
  std::size_t panel = 0;
  std::size_t rank = 0;  // the panel's place in the draw order
  int depth = 0;
  std::size_t order = 0;
  std::size_t visit = 0;
};

// The panel supplies only alpha and clip here; a line's place in the drawing comes from queue and
// order alone.
struct UIRenderStage::LineEntry {
  LineRenderer* line = nullptr;
  std::size_t panel = 0;
  int queue = 0;
  std::size_t order = 0;
  std::size_t visit = 0;
};

// Depth-first walk, parents before children. The one `order` counter runs through panels, widgets
// and lines of all roots, so orders are unique and comparing two of them gives hierarchy order.
struct UIRenderStage::Walker {
  UIRenderStage& stage;
  std::size_t order = 0;

  void Visit(SceneObject& object, std::size_t panel) {
    if (!object.ActiveInHierarchy()) return;
    const std::size_t visit = stage._visited.size();
    stage._visited.push_back(&object);
    stage._drawn.push_back(0);

    if (auto* own = object.GetComponent<UIPanel>()) {
      // Returning here skips the children too, so an enabled panel nested below a disabled one is
      // not drawn either.
      if (!own->IsActiveAndEnabled()) return;  // a disabled panel hides what it owns
      // A reference into _panels: it must not be used after the push_back below, which can move
      // the entries.
      const PanelEntry& above = stage._panels[panel];
      PanelEntry entry;
      entry.panel = own;
      entry.depth = own->depth;
      entry.order = order++;
      // Only the panel's own factor is clamped; 0.5 inside 0.5 gives 0.25.
      entry.alpha = above.alpha * platform::Mathf::Clamp01(own->alpha);
      entry.clipped = above.clipped || own->IsClipping();
      entry.clip = above.clip;
      if (own->IsClipping()) {
        const Rect region = own->OwnClipPixels();
        entry.clip = above.clipped ? UIPanel::Intersect(above.clip, region) : region;
      }
      // `visible` only serves to skip geometry outside the view; the batch gets `clip`, which is
      // not cut to the screen.
      entry.visible = entry.clipped ? UIPanel::Intersect(entry.clip, stage._screen) : stage._screen;
      // From here on the new panel is the owner, so a widget or line on the panel's own object
      // belongs to it, as do the children.
      panel = stage._panels.size();
      stage._panels.push_back(entry);
    }
    if (auto* widget = object.GetComponent<UIWidget>(); widget != nullptr && widget->IsActiveAndEnabled()) {
      stage._widgets.push_back({widget, panel, 0, widget->depth, order++, visit});
    }
    if (auto* line = object.GetComponent<LineRenderer>(); line != nullptr && line->IsActiveAndEnabled()) {
      stage._lines.push_back({line, panel, line->RenderQueue(), order++, visit});
    }
    for (int i = 0; i < object.ChildCount(); ++i) Visit(*object.GetChild(i), panel);
  }
};

// Defined here because the entry structs held in the member vectors are complete only in this
// file.
UIRenderStage::UIRenderStage() = default;
UIRenderStage::~UIRenderStage() = default;

// The list is built and reported even when it will not be drawn, so statistics and reports do not
// depend on the device or the surface.
void UIRenderStage::Render(platform::EngineCore& engine) {
  Build(engine);
  _drew = false;
  if (_device == nullptr || !_surfaceVisible) return;
  const int frame = engine.GetTime().FrameCount();
  // When set, the callback alone decides; neither _stale nor the comparison is consulted.
  if (_shouldDraw) {
    if (!_shouldDraw(frame)) return;
  } else if (!_stale && SameAsDrawn()) {
    return;
  }
  _device->Draw(_list);
  // Has to come before ReleaseGone: until _onDevice is overwritten it still shares ownership of
  // the previous list's textures.
  RememberDrawn();
  // What the list drawn before held alone (a splash that went) is let go now, not at the next draw.
  _device->ReleaseGone();
  _drew = true;
  _stale = false;
  ++_drawCount;
  if (_afterDraw) _afterDraw(frame, *_device);
}

void UIRenderStage::SetSurfaceVisible(bool visible) {
  // Only the change from hidden to visible forces a draw; repeating true does not.
  if (visible && !_surfaceVisible) _stale = true;
  _surfaceVisible = visible;
}

UIRenderStage::TextureStamp UIRenderStage::StampOf(const Texture* texture) {
  if (texture == nullptr) return {};
  // IsReady starts a deferred decode or takes a finished one in, which moves the version.
  const bool usable = texture->IsReady() && texture->IsAlive();
  // The version is read after IsReady, so a decode taken in just now is already part of this
  // stamp.
  return {texture->Version(), static_cast<int>(texture->GetFilterMode()), static_cast<int>(texture->GetWrapMode()),
          usable};
}

// Needs a device, which Render has checked. Batches are compared pairwise in draw order, so the
// same quads in another order count as a change.
bool UIRenderStage::SameAsDrawn() const {
  // Eight floats and no padding: stray padding bytes could make equal vertices compare as
  // different.
  static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices are compared as bytes");
  if (_device->Width() != _drawnWidth || _device->Height() != _drawnHeight) return false;
  if (!(_list.clearColor == _onDevice.clearColor) || _list.batches.size() != _onDevice.batches.size()) return false;
  for (std::size_t i = 0; i < _list.batches.size(); ++i) {
    const DrawBatch& now = _list.batches[i];
    const DrawBatch& then = _onDevice.batches[i];
    if (now.texture != then.texture || now.clipped != then.clipped || (now.clipped && !(now.clip == then.clip))) {
      return false;
    }
    if (!(StampOf(now.texture.get()) == _drawnStamps[i])) return false;
    if (now.indices != then.indices || now.vertices.size() != then.vertices.size()) return false;
    // Bytes, not values: a vertex that is not a number still equals itself.
    if (!now.vertices.empty() &&
        std::memcmp(now.vertices.data(), then.vertices.data(), now.vertices.size() * sizeof(DrawVertex)) != 0) {
      return false;
    }
  }
  return true;
}

void UIRenderStage::RememberDrawn() {
  _onDevice = _list;  // assigning keeps the old vectors' room: no allocation once warm
  _drawnStamps.resize(_list.batches.size());
  // Stamped after the draw, so a version that moved while drawing does not by itself cause another
  // draw.
  for (std::size_t i = 0; i < _list.batches.size(); ++i) _drawnStamps[i] = StampOf(_list.batches[i].texture.get());
  _drawnWidth = _device->Width();
  _drawnHeight = _device->Height();
}

const platform::DrawList& UIRenderStage::Build(platform::EngineCore& engine) {
  const platform::Screen& screen = engine.GetScreen();
  _halfWidth = static_cast<float>(screen.Width()) * 0.5f;
  _halfHeight = static_cast<float>(screen.Height()) * 0.5f;
  _screen = Rect{0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  _stats = {};
  _buildCount++;
  // Set before Emit, which copies it into each widget it draws; a widget with an older number was
  // not drawn in this build.
  UIWidget::_latestBuild = ++latestBuild;

  Collect();
  Emit();
  Canvas::AppendToDrawList(_list, &engine);  // the canvas UI draws above every widget
  UIFont::ApplyAll();
  // Only panels reached by the walk are cleared; those disabled or in inactive trees stay dirty.
  for (const PanelEntry& entry : _panels) {
    if (entry.panel != nullptr) entry.panel->_dirty = false;
  }
  Report(engine);
  return _list;
}

void UIRenderStage::Collect() {
  _panels.clear();
  _widgets.clear();
  _lines.clear();
  _visited.clear();
  _drawn.clear();
  Walker walker{*this};
  for (UIRoot* root : UIRoot::List()) {
    SceneObject& object = root->Owner();
    if (!object.ActiveInHierarchy()) continue;
    // A root inside another root's tree is drawn with that tree.
    if (const SceneObject* parent = object.Parent(); parent != nullptr && UIRoot::Find(*parent) != nullptr) continue;
    // Gives the walker a valid panel to start from. Its order precedes everything in the tree, so
    // it sorts beneath that tree's real panels of depth 0, while a panel of depth -1 still goes
    // under it.
    PanelEntry implicit;
    implicit.order = walker.order++;
    implicit.visible = _screen;
    const std::size_t index = _panels.size();
    _panels.push_back(implicit);
    walker.Visit(object, index);
  }
}

void UIRenderStage::Emit() {
  // Panels by depth, then hierarchy order (entries were made in that order).
  _panelOrder.resize(_panels.size());
  for (std::size_t i = 0; i < _panelOrder.size(); ++i) _panelOrder[i] = i;
  std::sort(_panelOrder.begin(), _panelOrder.end(), [&](std::size_t a, std::size_t b) {
    const PanelEntry& p = _panels[a];
    const PanelEntry& q = _panels[b];
    return p.depth != q.depth ? p.depth < q.depth : p.order < q.order;
  });
  // The inverse of _panelOrder: depths {0, 5, -1, 2} give the order {2, 0, 3, 1} and so the ranks
  // {1, 3, 0, 2}.
  std::vector<std::size_t>& rank = _rankOfPanel;
  rank.resize(_panels.size());
  for (std::size_t i = 0; i < _panelOrder.size(); ++i) rank[_panelOrder[i]] = i;
  for (WidgetEntry& entry : _widgets) entry.rank = rank[entry.panel];
  // Orders are unique, so no two entries compare equal and the unstable sort still gives one fixed
  // result.
  std::sort(_widgets.begin(), _widgets.end(), [](const WidgetEntry& a, const WidgetEntry& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  std::sort(_lines.begin(), _lines.end(), [](const LineEntry& a, const LineEntry& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.order < b.order;
  });
  _stats.panels = static_cast<int>(_panels.size());

  _usedBatches = 0;
  _nextLine = 0;
  _drawOrder = 0;
  // One below the start, because EmitWidget increments before use: the first draw call gets 3000.
  _queue = UIPanel::StartingRenderQueue - 1;
  // No panel has this index, so the first widget opens a draw call even when its texture is null.
  _callPanel = std::numeric_limits<std::size_t>::max();
  _callTexture = nullptr;
  for (const WidgetEntry& entry : _widgets) EmitWidget(entry, _panels[entry.panel]);
  FlushLines(INT_MAX);
  // Drops the batches left from a longer earlier frame; until here their vectors could be reused.
  _list.batches.resize(_usedBatches);
}

void UIRenderStage::EmitWidget(const WidgetEntry& entry, const PanelEntry& panel) {
  UIWidget& widget = *entry.widget;
  // Tested before OnFill and before the draw call check, so an invisible widget costs no geometry
  // and does not split a run.
  if (panel.alpha * widget.color.a <= InvisibleAlpha) return;
  _geometry.Clear();
  try {
    widget.OnFill(_geometry);
  } catch (const std::exception& fault) {
    // The widget is tried again at each build, but its failure is logged only the first time.
    if (!widget._fillFailed) {
      platform::Log::Error("UI widget \"" + widget.Owner().Name() + "\" failed to make its geometry: " + fault.what());
    }
    widget._fillFailed = true;
    return;
  }
  if (_geometry.Empty()) return;

  // A new draw call starts with each change of panel or texture; lines go between draw calls.
  const std::shared_ptr<Texture>& texture = widget.MainTexture();
  // Decided before the visibility test below: a widget off the screen still takes part in the
  // numbering, so scrolling it out does not shift the render orders by which lines are placed.
  if (entry.panel != _callPanel || texture.get() != _callTexture) {
    ++_queue;
    // When 3002 opens, lines up to 3001 go first; a line of 3002 waits until that call has ended.
    FlushLines(_queue - 1);
    _callPanel = entry.panel;
    _callTexture = texture.get();
    _stats.drawCalls++;
  }
  widget._renderQueue = _queue;

  const platform::Matrix4x4& toWorld = widget.Owner().LocalToWorld();
  const auto& vertices = _geometry.Vertices();
  _pixels.resize(vertices.size());
  float xMin = std::numeric_limits<float>::max();
  float yMin = xMin;
  // The lowest float; numeric_limits<float>::min() is the smallest positive one and would fail for
  // negative pixels.
  float xMax = -xMin;
  float yMax = -xMin;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 world = toWorld.MultiplyPoint3x4(vertices[i].position);
    // World units are pixels from the screen's centre with y up: at 800 x 600, (100, 50) becomes
    // pixel (500, 250).
    const Vector2 pixel{world.x + _halfWidth, _halfHeight - world.y};
    _pixels[i] = pixel;
    xMin = std::min(xMin, pixel.x);
    yMin = std::min(yMin, pixel.y);
    xMax = std::max(xMax, pixel.x);
    yMax = std::max(yMax, pixel.y);
  }
  // Also catches vertices that are all NaN: min and max then keep their start values, leaving xMax
  // below xMin.
  if (xMax <= xMin || yMax <= yMin || !Overlaps(xMin, yMin, xMax, yMax, panel.visible)) return;

  DrawBatch& batch = BatchFor(texture, panel.clipped, panel.clip);
  // The batch may already hold other widgets' vertices. With 8 in it, this widget's second quad
  // starts at 12 and gets indices 13, 14, 15, 13, 15, 12.
  const int base = static_cast<int>(batch.vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Color color = vertices[i].color;
    color.a *= panel.alpha;
    batch.vertices.push_back(DrawVertex{_pixels[i], vertices[i].uv, color});
  }
  // A quad's corners come bottom-left, top-left, top-right, bottom-right; its
  // triangles start at the top-left (top-left, top-right, bottom-right and
  // top-left, bottom-right, bottom-left), as DrawBatch::AppendQuad makes them.
  // SDL 2.26's software renderer mis-draws large quads split the other way,
  // and can crash on them.
  for (int quad = 0; quad < _geometry.QuadCount(); ++quad) {
    const int first = base + quad * 4;
    batch.indices.insert(batch.indices.end(), {first + 1, first + 2, first + 3, first + 1, first + 3, first});
  }
  _stats.quads += _geometry.QuadCount();
  _stats.widgets++;
  widget._drawnBuild = UIWidget::_latestBuild;
  widget._drawOrder = _drawOrder++;
  // A widget and a line on the same object share this slot, so the object is reported once.
  _drawn[entry.visit] = 1;
}

// _nextLine only moves forward, which works because the lines are sorted by queue and the callers'
// limits rise.
void UIRenderStage::FlushLines(int upToQueue) {
  while (_nextLine < _lines.size() && _lines[_nextLine].queue <= upToQueue) EmitLine(_lines[_nextLine++]);
}

void UIRenderStage::EmitLine(const LineEntry& entry) {
  const LineRenderer& line = *entry.line;
  const PanelEntry& panel = _panels[entry.panel];
  const auto& points = line.Positions();
  if (points.size() < 2) return;
  const platform::Matrix4x4& toWorld = line.Owner().LocalToWorld();
  // Gives the reference below something to bind to when the line has no material.
  const std::shared_ptr<Texture> none;
  const std::shared_ptr<Texture>& texture = line.sharedMaterial != nullptr ? line.sharedMaterial->mainTexture : none;
  auto toPixel = [&](const Vector3& point) {
    const Vector3 world = line.useWorldSpace ? point : toWorld.MultiplyPoint3x4(point);
    return Vector2{world.x + _halfWidth, _halfHeight - world.y};
  };

  // At least 1, as shorter lines have returned. Colour and width advance by point index, not by
  // length: four points get 0, 1/3, 2/3 and 1.
  const float segments = static_cast<float>(points.size() - 1);
  bool drawn = false;
  Vector2 from = toPixel(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vector2 to = toPixel(points[i]);
    const float t0 = static_cast<float>(i - 1) / segments;
    const float t1 = static_cast<float>(i) / segments;
    const Vector2 along = to - from;
    const Vector2 start = from;
    // Moved on before any `continue`, so a skipped segment does not shift the start of the next.
    from = to;
    // Shorter than 0.0001 pixel: too short to give a usable direction.
    if (along.SqrMagnitude() < 1e-8f) continue;
    Color c0 = Color::LerpUnclamped(line.startColor, line.endColor, t0);
    Color c1 = Color::LerpUnclamped(line.startColor, line.endColor, t1);
    c0.a *= panel.alpha;
    c1.a *= panel.alpha;
    // Both ends must be invisible, so a segment fading in or out is kept.
    if (c0.a <= InvisibleAlpha && c1.a <= InvisibleAlpha) continue;
    const float w0 = platform::Mathf::LerpUnclamped(line.startWidth, line.endWidth, t0) * line.widthMultiplier * 0.5f;
    const float w1 = platform::Mathf::LerpUnclamped(line.startWidth, line.endWidth, t1) * line.widthMultiplier * 0.5f;
    if (w0 <= 0.0f && w1 <= 0.0f) continue;
    const Vector2 direction = along.Normalized();
    const Vector2 normal{-direction.y, direction.x};
    // Half the width goes to each side: width 4 from (10, 20) to (30, 20) gives (10, 22), (10,
    // 18), (30, 18), (30, 22).
    const Vector2 corners[4] = {start + normal * w0, start - normal * w0, to - normal * w1, to + normal * w1};
    float xMin = std::numeric_limits<float>::max();
    float yMin = xMin;
    float xMax = -xMin;
    float yMax = -xMin;
    for (const Vector2& corner : corners) {
      xMin = std::min(xMin, corner.x);
      yMin = std::min(yMin, corner.y);
      xMax = std::max(xMax, corner.x);
      yMax = std::max(yMax, corner.y);
    }
    if (!Overlaps(xMin, yMin, xMax, yMax, panel.visible)) continue;
    DrawBatch& batch = BatchFor(texture, panel.clipped, panel.clip);
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back({corners[0], {t0, 0.0f}, c0});
    batch.vertices.push_back({corners[1], {t0, 1.0f}, c0});
    batch.vertices.push_back({corners[2], {t1, 1.0f}, c1});
    batch.vertices.push_back({corners[3], {t1, 0.0f}, c1});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    _stats.quads++;
    drawn = true;
  }
  if (!drawn) return;
  _stats.lines++;
  _drawn[entry.visit] = 1;
}

// Only the last batch may be extended, since joining an earlier one would change what covers what.
// The returned reference holds until the next call, which can grow the vector.
DrawBatch& UIRenderStage::BatchFor(const std::shared_ptr<Texture>& texture, bool clipped, const Rect& clip) {
  if (_usedBatches > 0) {
    DrawBatch& last = _list.batches[_usedBatches - 1];
    if (last.texture.get() == texture.get() && last.clipped == clipped && (!clipped || last.clip == clip)) return last;
  }
  if (_usedBatches == _list.batches.size()) _list.batches.emplace_back();
  DrawBatch& batch = _list.batches[_usedBatches++];
  batch.texture = texture;
  // Clearing keeps the room the slot's vectors had in earlier frames.
  batch.vertices.clear();
  batch.indices.clear();
  batch.clipped = clipped;
  batch.clip = clipped ? clip : Rect{};
  return batch;
}

void UIRenderStage::Report(platform::EngineCore& engine) {
  // Runs in hierarchy order, not draw order, and leaves out objects no longer alive by now.
  for (std::size_t i = 0; i < _visited.size(); ++i) {
    if (_drawn[i] != 0 && _visited[i]->IsAlive()) engine.ReportRendered(*_visited[i]);
  }
}

}  // namespace dots::ui
