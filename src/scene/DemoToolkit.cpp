/*
 * Builds a small interactive screen from shapes drawn in code: a row of coloured dots, a title and
 * a toggle over a gradient. Start creates the UI root and camera, generates the textures, places
 * the widgets and connects their events. A tap on a dot reaches Tapped with its index, which
 * changes the title and, while the toggle's flag is on, plays a scale animation. The dots and the
 * title are kept as Refs and checked before use.
 */
#include "scene/DemoToolkit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "animation/BackEase.h"
#include "animation/Storyboard.h"
#include "animation/Vector3Animation.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/Material.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIToggle.h"

namespace dots {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float DotSpacing = 170;
constexpr int DotSize = 120;

const Color DotColours[DemoToolkit::DotCount] = {{0.95f, 0.36f, 0.36f, 1},
                                                 {1.0f, 0.65f, 0.2f, 1},
                                                 {0.98f, 0.85f, 0.25f, 1},
                                                 {0.35f, 0.75f, 0.4f, 1},
                                                 {0.35f, 0.6f, 0.95f, 1}};

// A soft vertical gradient from sky to sand.
std::shared_ptr<platform::Texture> MakeBackground() {
  // One pixel wide is enough, since the colour changes only along the height and the widget
  // stretches the texture over the screen.
  constexpr int height = 256;
  auto texture = platform::Texture::Create("DemoBackground", 1, height);
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 makes the last row reach the end colour exactly: row 0 gives 0 and
    // row 255 gives 1.
    const float t = static_cast<float>(y) / (height - 1);
    texture->SetPixel(0, y, Color::Lerp(Color(0.72f, 0.87f, 0.97f, 1), Color(0.99f, 0.95f, 0.86f, 1), t));
  }
  return texture;
}

// An atlas of two white shapes, tinted by the widgets: a disc and a rounded box with a tick.
std::shared_ptr<ui::UIAtlas> MakeAtlas() {
  constexpr int size = 64;
  // A transparent gutter between sprites, so filtering at one sprite's edge
  // does not pick up its neighbour's pixels.
  constexpr int step = size + 2;
  // Three 64 pixel sprites with two gutters of 2 make a 196 x 64 texture, the sprites starting at
  // x = 0, 66 and 132.
  auto texture = platform::Texture::Create("DemoAtlas", step * 2 + size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, so the offsets run evenly from -31.5 to 31.5 and the
      // disc is symmetrical.
      const float dx = x + 0.5f - size / 2.0f;
      const float dy = y + 0.5f - size / 2.0f;
      // The alpha is 31 minus the distance, clamped: solid up to 30 pixels from the middle, 0.6 at
      // 30.4 and clear from 31 on, which gives the edge a smooth one pixel fade.
      const float coverage = std::clamp(size / 2.0f - 1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      texture->SetPixel(x, y, Color(1, 1, 1, coverage));
      // A solid frame 6 pixels wide; the inside keeps an alpha of 0.35, so the box shows as a
      // faint fill.
      const bool border = x < 6 || y < 6 || x >= size - 6 || y >= size - 6;
      texture->SetPixel(step + x, y, Color(1, 1, 1, border ? 1.0f : 0.35f));
      // Two diagonal strokes that meet at (28, 44): a short one from (14, 30) and a long one that
      // ends near (51, 21). Each covers 9 pixels in a column, and their x ranges overlap at 26 and
      // 27 so that the corner has no gap.
      const bool tick = (std::abs((x - 14) - (y - 30)) < 5 && x >= 14 && x < 28) ||
                        (std::abs((x - 28) + (y - 44)) < 5 && x >= 26 && x < 52);
      texture->SetPixel(2 * step + x, y, Color(1, 1, 1, tick ? 1.0f : 0.0f));
    }
  }
  auto atlas = std::make_shared<ui::UIAtlas>("DemoAtlas");
  atlas->spriteMaterial = ui::Material::Create(nullptr, texture, "DemoAtlas");
  // These rectangles must match the x offsets used when drawing above, or a sprite would show part
  // of its neighbour.
  atlas->SetSprites({ui::UISpriteData{"disc", {0, 0, size, size}}, ui::UISpriteData{"box", {step, 0, size, size}},
                     ui::UISpriteData{"tick", {2 * step, 0, size, size}}});
  return atlas;
}

ui::UISprite* AddSprite(SceneObject* parent, const char* name, const std::shared_ptr<ui::UIAtlas>& atlas,
                        const char* sprite, int size, Color colour, int depth) {
  SceneObject* object = SceneObject::Create(name, parent);
  auto* widget = object->AddComponent<ui::UISprite>();
  widget->atlas = atlas;
  widget->spriteName = sprite;
  widget->SetDimensions(size, size);
  widget->color = colour;
  widget->depth = depth;
  return widget;
}

}  // namespace

// Gives the dots' centres in screen pixels, in index order. On a 1920 pixel wide screen x is 620,
// 790, 960, 1130 and 1300. Start repeats the same spacing formula for the widgets, so change both
// together; the results agree while one UI unit covers one pixel.
std::vector<Vector2> DemoToolkit::DotScreenCentres() {
  const platform::Screen& screen = platform::Screen::Current();
  std::vector<Vector2> centres;
  for (int i = 0; i < DotCount; ++i) {
    centres.emplace_back(screen.Width() * 0.5f + (i - (DotCount - 1) / 2.0f) * DotSpacing, screen.Height() * 0.5f);
  }
  return centres;
}

void DemoToolkit::Start() {
  SceneObject& root = Owner();
  root.AddComponent<ui::UIRoot>();
  root.AddComponent<ui::UICamera>();
  SceneObject* panelObject = SceneObject::Create("Panel", &root);
  panelObject->AddComponent<ui::UIPanel>();

  const platform::Screen& screen = platform::Screen::Current();
  auto* background = SceneObject::Create("Background", panelObject)->AddComponent<ui::UITexture>();
  background->mainTexture = MakeBackground();
  background->SetDimensions(screen.Width(), screen.Height());
  // Depth sets the drawing order within the panel: the background at -10, then the dots at 1, the
  // title at 2, the box at 3 and its tick at 4.
  background->depth = -10;

  const auto atlas = MakeAtlas();
  for (int i = 0; i < DotCount; ++i) {
    ui::UISprite* dot =
        AddSprite(panelObject, ("Dot" + std::to_string(i + 1)).c_str(), atlas, "disc", DotSize, DotColours[i], 1);
    dot->Owner().SetLocalPosition(Vector3((i - (DotCount - 1) / 2.0f) * DotSpacing, 0, 0));
    dot->Owner().AddComponent<ui::BoxCollider>()->autoResizeBoxCollider = true;
    // The index is captured by value, because the loop variable is gone by the time a tap arrives.
    ui::UIEventListener::Get(dot->Owner())->onClick.Add(*this, "tap", [this, i](SceneObject&) { Tapped(i); });
    // Appended in loop order, so that a dot's index is also its position in this list, as Tapped
    // expects.
    _dots.emplace_back(dot);
  }

  auto* label = SceneObject::Create("Title", panelObject)->AddComponent<ui::UILabel>();
  label->text = "Tap a dot!";
  label->fontSize = 56;
  label->color = Color(0.2f, 0.25f, 0.35f, 1);
  label->depth = 2;
  label->Owner().SetLocalPosition(Vector3(0, screen.Height() * 0.3f, 0));
  _label = label;

  ui::UISprite* box = AddSprite(panelObject, "BounceToggle", atlas, "box", 64, Color(0.3f, 0.4f, 0.55f, 1), 3);
  box->Owner().SetLocalPosition(Vector3(0, -screen.Height() * 0.3f, 0));
  // A child of the box, so it stays centred on it wherever the box is placed.
  ui::UISprite* tick = AddSprite(&box->Owner(), "Tick", atlas, "tick", 64, Color(0.2f, 0.6f, 0.3f, 1), 4);
  box->Owner().AddComponent<ui::BoxCollider>()->autoResizeBoxCollider = true;
  auto* toggle = box->Owner().AddComponent<ui::UIToggle>();
  toggle->startsActive = true;
  toggle->activeSprite = tick;
  // The handler stores the state in _bounce, which Tapped reads at the next tap; an animation
  // already running is not affected.
  toggle->onChange.Add(*this, "bounce", [this](bool on) {
    _bounce = on;
    platform::Log::Info(std::string("Demo: bounce ") + (on ? "on" : "off"));
  });
}

// The log entry and the title come before the check on the dot and the flag, so a tap is reported
// even when no animation follows. The index must be below DotCount, as it is used as a subscript
// unchecked.
void DemoToolkit::Tapped(int index) {
  platform::Log::Info("Demo: dot " + std::to_string(index + 1) + " tapped");
  if (ui::UILabel* label = _label.Get()) label->text = "That was dot " + std::to_string(index + 1) + "!";
  ui::UISprite* dot = _dots[static_cast<std::size_t>(index)].Get();
  if (dot == nullptr || !_bounce) return;
  auto grow = std::make_shared<Vector3Animation>();
  // The dot jumps to 1.3 times its size and shrinks back to 1. BackEase overshoots its target, so
  // the dot dips slightly below full size before it settles: at an eased progress of 1.1 the scale
  // is 1.3 - 0.3 x 1.1 = 0.97.
  grow->From = Vector3(1.3f, 1.3f, 1);
  grow->To = Vector3(1, 1, 1);
  grow->Duration = platform::TimeSpan::FromMilliseconds(400);
  auto easing = std::make_shared<BackEase>();
  easing->SetEasingMode(EasingMode::EaseOut);
  grow->SetEasingFunction(easing);
  // Looked up again on each tick, so the animation does nothing once the dot has been destroyed.
  platform::Ref<SceneObject> target = &dot->Owner();
  grow->Tick.Add([target](const AnimationValue& value) {
    if (SceneObject* object = target.Get()) object->SetLocalScale(std::get<Vector3>(value));
  });
  Storyboard* storyboard = dot->Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(grow);
  storyboard->Begin();
}

}  // namespace dots
