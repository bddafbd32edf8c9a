#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UIGeometry.h"

namespace dots::ui {

class LineRenderer;
class UIPanel;
class UIWidget;

// Turns the widget trees of every active UIRoot into one DrawList per frame.
//
// Order: panels by depth (ties in hierarchy order, roots in the order they
// were enabled); within a panel, widgets by depth (ties in hierarchy order).
// A widget belongs to the nearest panel above it; widgets with no panel above
// them form an implicit panel of depth 0 that comes before the real panels of
// depth 0. Each run of consecutive widgets of one panel with the same texture
// is a draw call; draw calls take render orders UIPanel::StartingRenderQueue,
// +1, +2, ... in draw order. Lines are placed by their render order R: after
// every draw call whose render order is at most R and before the rest (lines
// with equal R in hierarchy order), so a line whose material has one less
// than a widget's DrawCallRenderQueue() is drawn just beneath that widget.
//
// Alpha multiplies down the panel chain; a clipping panel cuts to its final
// clip region, intersected with the clipping panels above it; geometry wholly
// outside the clip or the screen is skipped. Consecutive quads with the same
// texture and clip share one batch. Every object with something drawn is
// reported once per frame through Engine::ReportRendered.
//
// A frame whose list equals the one drawn last (vertices, indices, textures
// with their versions and settings, clips, clear colour, device size) is not
// drawn again, so an untouched scene costs no drawing and nothing is
// presented; Invalidate forces the next draw. A ShouldDraw callback picks
// the frames to draw by itself instead (headless runs draw the frames they write).
class UIRenderStage final : public platform::RenderStage {
 public:
  struct Stats {
    int panels = 0;
    int widgets = 0;  // widgets drawn
    int lines = 0;    // lines drawn
    int drawCalls = 0;
    int quads = 0;
  };

  UIRenderStage();
  ~UIRenderStage() override;
  UIRenderStage(const UIRenderStage&) = delete;
  UIRenderStage& operator=(const UIRenderStage&) = delete;

  // Builds the frame's list (reporting what was drawn) and hands it to the
  // device when there is one, the surface is visible, and ShouldDraw agrees
  // or (without ShouldDraw) the list differs from the one drawn last.
  void Render(platform::EngineCore& engine) override;
  bool Drew() const override { return _drew; }
  void Invalidate() override { _stale = true; }
  void SetSurfaceVisible(bool visible) override;
  // Builds and reports without drawing.
  const platform::DrawList& Build(platform::EngineCore& engine);

  // Not owned; null draws nothing.
  void SetDevice(platform::RenderDevice* device) { _device = device; }
  // Asked with the engine's frame count; without one every frame is drawn.
  void SetShouldDraw(std::function<bool(int frame)> shouldDraw) { _shouldDraw = std::move(shouldDraw); }
  // Runs after each draw with the frame and the device (to write screenshots).
  void SetAfterDraw(std::function<void(int frame, platform::RenderDevice& device)> afterDraw) {
    _afterDraw = std::move(afterDraw);
  }
  void SetClearColor(platform::Color color) { _list.clearColor = color; }

  const platform::DrawList& LastDrawList() const { return _list; }
  const Stats& LastStats() const { return _stats; }
  // How many lists were built so far.
  std::uint64_t BuildCount() const { return _buildCount; }
  // How many lists were handed to the device so far.
  std::uint64_t DrawCount() const { return _drawCount; }

 private:
  struct PanelEntry;
  struct WidgetEntry;
  struct LineEntry;
  struct Walker;

  void Collect();
  void Emit();
  void EmitWidget(const WidgetEntry& entry, const PanelEntry& panel);
  void EmitLine(const LineEntry& entry);
  void FlushLines(int upToQueue);
  platform::DrawBatch& BatchFor(const std::shared_ptr<platform::Texture>& texture, bool clipped,
                                const platform::Rect& clip);
  void Report(platform::EngineCore& engine);
  // What decides whether a batch's texture looks the same as when it was drawn.
  struct TextureStamp {
    std::uint64_t version = 0;
    int filter = 0;
    int wrap = 0;
    bool usable = false;  // alive and decoded
    bool operator==(const TextureStamp&) const = default;
  };
  static TextureStamp StampOf(const platform::Texture* texture);
  bool SameAsDrawn() const;
  void RememberDrawn();

  platform::RenderDevice* _device = nullptr;
  std::function<bool(int)> _shouldDraw;
  std::function<void(int, platform::RenderDevice&)> _afterDraw;
  platform::DrawList _list;
  std::size_t _usedBatches = 0;
  Stats _stats;
  std::uint64_t _buildCount = 0;
  std::uint64_t _drawCount = 0;
  bool _drew = false;
  bool _stale = true;  // the device's picture cannot be trusted: draw the next frame
  bool _surfaceVisible = true;
  platform::DrawList _onDevice;  // the last list handed to the device
  std::vector<TextureStamp> _drawnStamps;
  int _drawnWidth = 0;
  int _drawnHeight = 0;

  std::vector<PanelEntry> _panels;
  std::vector<WidgetEntry> _widgets;
  std::vector<LineEntry> _lines;
  std::vector<std::size_t> _panelOrder;
  std::vector<std::size_t> _rankOfPanel;
  std::vector<platform::Vector2> _pixels;
  std::vector<platform::SceneObject*> _visited;
  std::vector<char> _drawn;  // per visited object
  std::size_t _nextLine = 0;
  int _drawOrder = 0;
  int _queue = 0;
  std::size_t _callPanel = 0;
  const platform::Texture* _callTexture = nullptr;
  UIGeometry _geometry;
  float _halfWidth = 0;
  float _halfHeight = 0;
  platform::Rect _screen;
};

}  // namespace dots::ui
