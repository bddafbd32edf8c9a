/*
 * Pairs each of the five triggers with each of the five pointer notifications and expects the
 * sound in the matching pairs only. The player component is given its source directly and is
 * called through a table, with no real pointer input.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "sound/UIPlaySoundCanvas.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using Trigger = UIPlaySoundCanvas::Trigger;

TEST(UIPlaySoundCanvas, PlaysOnlyOnItsTrigger) {
  testing::TestEngine t;
  platform::SceneObject* button = t.CreateObject("Button");
  auto* source = button->AddComponent<platform::AudioSource>();
  source->SetClip(platform::AudioClip::FromSamples("click", std::vector<float>(4800, 0.1f), 1));
  auto* player = button->AddComponent<UIPlaySoundCanvas>();
  player->AudioSourceClick = source;
  const ui::PointerEventData data;
  // The lambdas capture nothing, so they convert to plain function pointers and handlers of
  // different names fit in one table.
  const std::pair<Trigger, void (*)(UIPlaySoundCanvas&, const ui::PointerEventData&)> notifications[] = {
      {Trigger::OnClick, [](UIPlaySoundCanvas& p, const ui::PointerEventData& d) { p.OnPointerClick(d); }},
      {Trigger::OnMouseOver, [](UIPlaySoundCanvas& p, const ui::PointerEventData& d) { p.OnPointerEnter(d); }},
      {Trigger::OnMouseOut, [](UIPlaySoundCanvas& p, const ui::PointerEventData& d) { p.OnPointerExit(d); }},
      {Trigger::OnPress, [](UIPlaySoundCanvas& p, const ui::PointerEventData& d) { p.OnPointerDown(d); }},
      {Trigger::OnRelease, [](UIPlaySoundCanvas& p, const ui::PointerEventData& d) { p.OnPointerUp(d); }},
  };
  t.Step();
  for (const auto& [trigger, unused] : notifications) {
    player->trigger = trigger;
    for (const auto& [other, notify] : notifications) {
      // Clears what the previous pair left behind, or a sound or log line from a match would make
      // the next mismatch look like a play.
      source->Stop();
      t.Log().Clear();
      notify(*player, data);
      EXPECT_EQ(source->IsPlaying(), other == trigger);
      EXPECT_EQ(t.HasLog(platform::LogLevel::Info, "Play sound"), other == trigger);
    }
  }
}

}  // namespace
}  // namespace dots
