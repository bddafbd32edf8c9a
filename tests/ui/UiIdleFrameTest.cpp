#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UISlider.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using platform::Color;
using platform::Engine;
using testing::InteractionScene;

// Counts what reaches the screen: lists drawn on the device and frames presented.
class CountingDevice final : public platform::RenderDevice {
 public:
  int width = 200;
  int height = 100;
  int draws = 0;
  int Width() const override { return width; }
  int Height() const override { return height; }
  void Draw(const platform::DrawList& /*list*/) override { ++draws; }
  std::vector<std::uint8_t> ReadPixels() override { return {}; }
};

// Presents are written down per frame: "1" for a frame presented, "0" for one not.
class CountingBackend final : public platform::Backend {
 public:
  std::function<void(int frame)> beforeFrame;  // runs where a frame's events would arrive
  std::string shown;
  void PollEvents(Engine& /*engine*/) override {}
  double WaitForNextFrame(Engine& /*engine*/) override {
    if (beforeFrame) beforeFrame(static_cast<int>(shown.size()));
    shown += '0';
    return 1.0 / 60.0;
  }
  void Present(Engine& /*engine*/) override { shown.back() = '1'; }
};

// A slider (track and bar) on a 200 x 100 screen, drawn on a counting device
// and run by a counting backend.
struct IdleScene {
  InteractionScene scene;
  CountingDevice device;
  CountingBackend backend;
  UITexture* track = nullptr;
  UITexture* bar = nullptr;
  UISlider* slider = nullptr;

  IdleScene() {
    track = scene.AddButton("Track", nullptr, {}, 100, 20);
    bar = scene.AddButton("Bar", &track->Owner(), {-50, 0, 0}, 100, 20, 1);
    bar->pivot = UIPivot::Left;
    bar->GetComponent<BoxCollider>()->SetEnabled(false);
    slider = track->Owner().AddComponent<UISlider>();
    slider->foregroundWidget = bar;
    scene.stage.SetDevice(&device);
  }
  ~IdleScene() { scene.stage.SetDevice(nullptr); }

  // Runs `frames` frames through Engine::Run; returns what each one presented.
  std::string Run(int frames) {
    const std::size_t from = backend.shown.size();
    scene.t.engine().Run(backend, platform::RunLimits{frames});
    return backend.shown.substr(from);
  }
  // Runs frames with `events(frame)` before each, counted from 0.
  std::string Run(int frames, const std::function<void(int)>& events) {
    const int first = static_cast<int>(backend.shown.size());
    backend.beforeFrame = [&](int frame) { events(frame - first); };
    std::string shown = Run(frames);
    backend.beforeFrame = nullptr;
    return shown;
  }
};

TEST(UiIdleFrame, ASettledSceneIsDrawnOnceAndThenNeitherDrawnNorPresented) {
  IdleScene s;
  EXPECT_EQ(s.Run(30), "1" + std::string(29, '0'));
  EXPECT_EQ(s.device.draws, 1);
  EXPECT_EQ(s.scene.stage.DrawCount(), 1u);
  // The list is still built every frame: the game keeps running.
  EXPECT_EQ(s.scene.stage.BuildCount(), 30u);
}

TEST(UiIdleFrame, AnyChangeIsDrawnAndPresentedInTheVeryNextFrameOnly) {
  struct Case {
    const char* change;
    std::function<void(IdleScene&)> apply;
  };
  const Case cases[] = {
      {"an animation step moves a widget",
       [](IdleScene& s) {
         s.track->Owner().SetLocalPosition({3, 0, 0});
       }},
      {"a colour fades", [](IdleScene& s) { s.bar->color = Color(1, 1, 1, 0.5f); }},
      {"a widget grows", [](IdleScene& s) { s.track->SetDimensions(60, 20); }},
      {"a widget is switched off", [](IdleScene& s) { s.bar->SetEnabled(false); }},
      {"a texture's pixels change",
       [](IdleScene& s) { s.track->mainTexture->SetPixels(1, 1, std::vector<std::uint8_t>(4, 255)); }},
      {"a texture's filter changes",
       [](IdleScene& s) { s.track->mainTexture->SetFilterMode(platform::FilterMode::Point); }},
      {"another texture is shown",
       [](IdleScene& s) { s.track->mainTexture = platform::Texture::Create("other", 4, 4); }},
      {"the clear colour changes", [](IdleScene& s) { s.scene.stage.SetClearColor(Color::Black()); }},
      {"the window was exposed (nothing in the scene changed)",
       [](IdleScene& s) { s.scene.t.engine().InvalidateFrame(); }},
      {"the window was resized",
       [](IdleScene& s) {
         s.scene.t.engine().GetScreen().SetSize(300, 100);
         s.device.width = 300;
       }},
      {"the device alone changed size", [](IdleScene& s) { s.device.height = 120; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    IdleScene s;
    ASSERT_EQ(s.Run(5), "10000");
    EXPECT_EQ(s.Run(5,
                    [&](int frame) {
                      if (frame == 1) c.apply(s);
                    }),
              "01000");
  }
}

TEST(UiIdleFrame, ATouchThatMovesTheSliderIsDrawnAndAStillFingerIsNot) {
  IdleScene s;
  ASSERT_EQ(s.Run(3), "100");
  // The slider jumps to the press and follows the drag; a finger held still
  // and its release change nothing on screen.
  EXPECT_EQ(s.Run(9,
                  [&](int frame) {
                    if (frame == 0) s.scene.t.TouchDown(0, InteractionScene::Screen(25, 0));
                    if (frame == 3) s.scene.t.TouchMove(0, InteractionScene::Screen(-10, 0));
                    if (frame == 6) s.scene.t.TouchUp(0, InteractionScene::Screen(-10, 0));
                  }),
            "100100000");
  EXPECT_NEAR(s.slider->Value(), 0.4f, 1e-5f);
}

TEST(UiIdleFrame, AHiddenSurfaceIsNotDrawnAndIsDrawnAgainWhenItShows) {
  IdleScene s;
  ASSERT_EQ(s.Run(2), "10");
  EXPECT_EQ(s.Run(7,
                  [&](int frame) {
                    if (frame == 0) s.scene.t.engine().SetSurfaceVisible(false);
                    if (frame == 1) s.track->Owner().SetLocalPosition({5, 0, 0});  // runs on, unseen
                    if (frame == 4) s.scene.t.engine().SetSurfaceVisible(true);
                  }),
            "0000100");
  EXPECT_EQ(s.scene.stage.BuildCount(), 9u);
}

TEST(UiIdleFrame, FramesPickedByTheCallerAreDrawnEvenWhenNothingChanged) {
  // Headless captures choose their frames; each one chosen is drawn.
  IdleScene s;
  s.scene.stage.SetShouldDraw([](int frame) { return frame % 2 == 0; });
  s.Run(6);
  EXPECT_EQ(s.device.draws, 3);
}

}  // namespace
}  // namespace dots::ui
