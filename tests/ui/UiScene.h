/*
 * Sets up a small UI world for the tests: an engine with a fixed screen, a render stage and a root
 * object under which everything else is created. Tests add objects, panels and pictures, call
 * Frame() to step the engine, and read the draw list the stage built. Until a frame has run, there
 * is no list for the new content.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "support/TestEngine.h"

namespace dots::ui::testing {

// A screen (200 x 100 unless told) with a UI root and the render stage installed.
struct UiScene {
  // Declared before the stage and so destroyed after it, which is why the destructor has work to
  // do.
  dots::testing::TestEngine t;
  UIRenderStage stage;
  platform::SceneObject* root = nullptr;

  explicit UiScene(int width = 200, int height = 100) : t(1.0 / 60.0, width, height) {
    t.engine().SetRenderStage(&stage);
    root = t.CreateObject("UI Root");
    root->AddComponent<UIRoot>();
  }
  // The stage dies before the engine, which must not keep a pointer to it during its own teardown.
  ~UiScene() { t.engine().SetRenderStage(nullptr); }

  platform::SceneObject* Add(const std::string& name, platform::SceneObject* parent = nullptr,
                             platform::Vector3 position = {}) {
    // A null parent means the root, so nothing ends up outside the UI.
    platform::SceneObject* object = t.CreateObject(name, parent != nullptr ? parent : root);
    object->SetLocalPosition(position);
    return object;
  }

  UIPanel* AddPanel(const std::string& name, int depth, platform::SceneObject* parent = nullptr,
                    platform::Vector3 position = {}) {
    UIPanel* panel = Add(name, parent, position)->AddComponent<UIPanel>();
    panel->depth = depth;
    return panel;
  }

  // A texture widget showing a 4 x 4 picture named after the object.
  UITexture* AddPicture(const std::string& name, platform::SceneObject* parent = nullptr,
                        platform::Vector3 position = {}, int width = 40, int height = 20) {
    UITexture* widget = Add(name, parent, position)->AddComponent<UITexture>();
    // A new texture for each widget keeps pictures from merging into one batch.
    widget->mainTexture = platform::Texture::Create(name, 4, 4);
    widget->SetDimensions(width, height);
    return widget;
  }

  // Returns the stage's own list and not a copy; read it before stepping again.
  const platform::DrawList& Frame(int frames = 1) {
    t.Step(frames);
    return stage.LastDrawList();
  }

  // The texture names of the batches, in draw order ("-" for untextured).
  std::vector<std::string> BatchTextures() const {
    std::vector<std::string> names;
    for (const auto& batch : stage.LastDrawList().batches) names.push_back(batch.texture ? batch.texture->Name() : "-");
    return names;
  }
};

// The bounds of a batch's vertices in draw-list pixels.
inline platform::Rect Bounds(const platform::DrawBatch& batch) {
  if (batch.vertices.empty()) return {};
  // Starts from a real vertex, since starting from zero would stretch the bounds to the screen's
  // corner.
  float xMin = batch.vertices[0].position.x;
  float yMin = batch.vertices[0].position.y;
  float xMax = xMin;
  float yMax = yMin;
  for (const auto& vertex : batch.vertices) {
    xMin = std::min(xMin, vertex.position.x);
    yMin = std::min(yMin, vertex.position.y);
    xMax = std::max(xMax, vertex.position.x);
    yMax = std::max(yMax, vertex.position.y);
  }
  return platform::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace dots::ui::testing
