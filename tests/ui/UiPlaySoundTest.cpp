/*
 * Drives a button with touch and mouse input and checks when UIPlaySound makes itself heard. The
 * first test hands it an outside AudioSource and asks that source after each stage whether it
 * plays; the second gives it just a clip and reads the engine's audio log instead. Input takes
 * effect when the scene steps, so the checks come after a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIPlaySound.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using testing::InteractionScene;
using Trigger = UIPlaySound::Trigger;

std::shared_ptr<platform::AudioClip> Click() {
  // Has to be still playing at the end of the frame that starts it, because stage() looks at the
  // source only then.
  return platform::AudioClip::FromSamples("click", std::vector<float>(4800, 0.5f), 1);
}

// Which of a tap's stages (press, release, click), a hover and an unhover started the sound.
TEST(UiPlaySound, PlaysOnItsTriggerThroughTheGivenSource) {
  struct Case {
    Trigger trigger;
    std::vector<std::string> playsOn;
  };
  const Case cases[] = {
      {Trigger::OnPress, {"press"}},     {Trigger::OnRelease, {"release"}},
      {Trigger::OnClick, {"release"}},  // the click comes in the release's frame
      {Trigger::OnMouseOver, {"hover"}}, {Trigger::OnMouseOut, {"unhover"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.trigger));
    InteractionScene scene;
    // Left of the centre, which leaves x 50 free for the pointer to move to when the hover has to
    // end.
    platform::SceneObject* button = &scene.AddButton("Button", nullptr, {-50, 0, 0})->Owner();
    auto* source = scene.Add("Speaker")->AddComponent<platform::AudioSource>();
    source->SetClip(Click());
    auto* sound = button->AddComponent<UIPlaySound>();
    sound->audioSource = source;
    sound->volume = 0.4f;
    sound->trigger = c.trigger;
    scene.t.Step();

    std::vector<std::string> playedOn;
    auto stage = [&](const std::string& name) {
      scene.t.Step();
      if (source->IsPlaying()) playedOn.push_back(name);
      // Silences the source before the next stage, which would otherwise count a sound still
      // running from this one.
      source->Stop();
    };
    scene.t.TouchDown(0, InteractionScene::Screen(-50, 0));
    stage("press");
    scene.t.TouchUp(0, InteractionScene::Screen(-50, 0));
    stage("release");
    scene.t.MouseMove(InteractionScene::Screen(-50, 0));
    stage("hover");
    scene.t.MouseMove(InteractionScene::Screen(50, 0));
    stage("unhover");
    EXPECT_EQ(playedOn, c.playsOn);
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
  }
}

TEST(UiPlaySound, PlaysItsOwnClipAndStaysSilentAtVolumeZero) {
  InteractionScene scene;
  platform::SceneObject* button = &scene.AddButton("Button")->Owner();
  auto* sound = button->AddComponent<UIPlaySound>();
  sound->audioClip = Click();
  scene.t.Step();

  // The silent tap comes first: an empty log can only be shown before any sound has started.
  sound->volume = 0.0f;
  scene.Tap(InteractionScene::Screen(0, 0));
  scene.t.Step(2);
  EXPECT_TRUE(scene.t.engine().GetAudio().AudioLog().empty());

  sound->volume = 1.0f;
  scene.Tap(InteractionScene::Screen(0, 0));
  scene.t.Step(2);
  const auto& log = scene.t.engine().GetAudio().AudioLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().Clip, "click");
  EXPECT_EQ(log.front().Event, platform::AudioLogEvent::Start);
  // No source was added by hand here, so the component has to see to one on its own object.
  ASSERT_NE(button->GetComponent<platform::AudioSource>(), nullptr);
}

}  // namespace
}  // namespace dots::ui
