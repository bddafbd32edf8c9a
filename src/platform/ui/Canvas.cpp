/*
 * Tracks the enabled canvases and turns their elements into textured batches for the draw list.
 * Drawing sorts the canvases, walks each one's object tree to collect live elements, lets each
 * element fill a reused geometry buffer, and appends the quads to the current batch or a new one.
 * Element coordinates have y up and draw-list coordinates y down, so the flip happens here, once,
 * as vertices are copied.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasElement.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGeometry.h"

namespace dots::ui {

using platform::SceneObject;
using platform::Vector2;

namespace {

std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> canvases;
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { canvases.clear(); }), true);
  (void)resetWithEngine;
  return canvases;
}

// Walks depth first, an object's own elements before its children's, so children draw over their
// parent. An inactive object cuts off its whole subtree.
void Collect(const SceneObject& object, const Canvas& canvas, std::vector<CanvasElement*>& out) {
  if (!object.ActiveInHierarchy()) return;
  // The starting object carries `canvas` itself and would stop the walk at once without this test.
  // A disabled inner canvas does not stop it, so its elements go to the outer one.
  if (&object != &canvas.Owner()) {
    // A canvas below draws its own subtree.
    if (const auto* inner = object.GetComponent<Canvas>(); inner != nullptr && inner->IsActiveAndEnabled()) return;
  }
  for (CanvasElement* element : object.GetComponents<CanvasElement>()) {
    if (element->IsActiveAndEnabled()) out.push_back(element);
  }
  for (int i = 0; i < object.ChildCount(); ++i) Collect(*object.GetChild(i), canvas, out);
}

}  // namespace

Canvas::~Canvas() { Unlist(); }

const std::vector<Canvas*>& Canvas::List() { return Canvases(); }

Canvas* Canvas::Find(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled()) return canvas;
  }
  return nullptr;
}

// The result is finite and above zero, so callers can divide by it; NaN fails the first
// comparison.
float Canvas::EffectiveScale() const { return scaleFactor > 0.0f && std::isfinite(scaleFactor) ? scaleFactor : 1.0f; }

Vector2 Canvas::Size() const {
  const platform::Screen& screen = platform::Screen::Current();
  // A 1920 by 1080 screen at scale 2 measures 960 by 540 units.
  const float scale = EffectiveScale();
  return {static_cast<float>(screen.Width()) / scale, static_cast<float>(screen.Height()) / scale};
}

std::vector<CanvasElement*> Canvas::ElementsInDrawOrder() {
  // Sorts a copy: the live list must keep its enabling order, which the stable sort uses to break
  // ties.
  std::vector<Canvas*> canvases = Canvases();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<CanvasElement*> elements;
  for (const Canvas* canvas : canvases) Collect(canvas->Owner(), *canvas, elements);
  return elements;
}

void Canvas::AppendToDrawList(platform::DrawList& list, platform::EngineCore* reportTo) {
  const auto height = static_cast<float>(platform::Screen::Current().Height());
  UIGeometry geometry;
  const platform::Texture* lastTexture = nullptr;
  bool open = false;
  std::vector<SceneObject*> reported;
  for (CanvasElement* element : ElementsInDrawOrder()) {
    geometry.Clear();
    element->OnFill(geometry);  // first: a text learns its picture while it fills
    if (geometry.Empty()) continue;
    const std::shared_ptr<platform::Texture>& texture = element->MainTexture();
    // Neighbours with the same texture share a batch; textures A, A, B, A make three, since
    // merging the last with the first would change what covers what. `open` is needed because a
    // null first texture equals the initial `lastTexture`, and its quads would otherwise join a
    // batch already in the list.
    if (!open || texture.get() != lastTexture || list.batches.empty()) {
      list.batches.emplace_back();
      list.batches.back().texture = texture;
      lastTexture = texture.get();
      open = true;
    }
    platform::DrawBatch& batch = list.batches.back();
    // Indices count from the start of their own batch, so a second quad in it begins at 4.
    const int base = static_cast<int>(batch.vertices.size());
    for (const UIGeometry::Vertex& v : geometry.Vertices()) {
      // With a height of 1080, y = 100 becomes 980.
      batch.vertices.push_back({{v.position.x, height - v.position.y}, v.uv, v.color});
    }
    for (int quad = 0; quad < geometry.QuadCount(); ++quad) {
      const int first = base + quad * 4;
      // Two triangles share the diagonal from the first to the third corner, so the four vertices
      // must go round the quad in order.
      batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    SceneObject& object = element->Owner();
    // An object with several drawn elements is reported once per call.
    if (reportTo != nullptr && std::find(reported.begin(), reported.end(), &object) == reported.end()) {
      reported.push_back(&object);
      reportTo->ReportRendered(object);
    }
  }
  // Stands after the loop so that one pass serves the texts of every canvas.
  UIFont::ApplyAll();
}

void Canvas::OnEnable() {
  if (!_listed) Canvases().push_back(this);
  _listed = true;
}

void Canvas::OnDisable() { Unlist(); }

void Canvas::Unlist() {
  if (!_listed) return;
  auto& canvases = Canvases();
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
  _listed = false;
}

}  // namespace dots::ui
