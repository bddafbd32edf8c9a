/*
 * Plays short clips written as JSON text on a small two-object scene and checks what the animator
 * did to the box, its sprite and its own state after a counted number of frames. Clip texts pass
 * through the JSON reader and the format reader into clips, which a controller joins into states
 * and transitions. Raised events are collected by one handler in a list that the tests compare.
 * The first frame after a controller is set shows clip time 0, so n steps show time (n - 1) / 16;
 * the frame counts below rest on this.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animator/AnimationFormat.h"
#include "platform/animator/Animator.h"
#include "platform/ui/UISprite.h"
#include "resources/JsonReader.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using dots::testing::TestEngine;

// Returns null when the format refuses the clip; the damaged-clip test relies on that.
std::shared_ptr<const AnimationClip> Clip(std::string_view text, std::string_view name = "Test/Clip") {
  return AnimationFormat::ReadClip(JsonReader::Parse(text).value, name);
}

// An animator (frames of 1/16 s, exact in binary) on "Root" with a sprite
// on "Root/Box"; its controller is made of named clip texts.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : engine(0.0625) {
    SceneObject* root = engine.CreateObject("Root");
    // Made as a child of the animator's own object, so a curve reaches it with the path "Box" and
    // the root itself with no path.
    box = SceneObject::Create("Box", root);
    sprite = box->AddComponent<ui::UISprite>();
    animator = root->AddComponent<Animator>();
    // Added in the constructor and therefore before any handler of a test, so an event is already
    // recorded when a test's own handler reacts to it.
    animator->ClipEvent.Add([this](const std::string& name) {
      raised.push_back(name + "@" + std::to_string(engine.engine().GetTime().FrameCount()));
    });
  }

  // Builds a controller whose clips are looked up by exact name among clipTexts, then hands it to
  // the animator. It returns void because a fatal assertion can only leave a void function; the
  // test that called it carries on after such a failure.
  void Use(std::string_view controllerText, std::vector<std::pair<std::string, std::string>> clipTexts) {
    auto controller = AnimationFormat::ReadController(
        JsonReader::Parse(controllerText).value, "Test/Controller", [&](std::string_view path) {
          for (const auto& [name, text] : clipTexts) {
            if (name == path) return Clip(text, name);
          }
          // Spelled out as a typed null, since both returns of the lambda must have the same type
          // for it to be deduced.
          return std::shared_ptr<const AnimationClip>();
        });
    ASSERT_NE(controller, nullptr);
    animator->SetController(controller);
  }

  int Frame() { return engine.engine().GetTime().FrameCount(); }

  TestEngine engine;
  SceneObject* box;
  ui::UISprite* sprite;
  Animator* animator;
  std::vector<std::string> raised;  // "name@frame"
};

// The events are listed out of time order on purpose: they must still be raised by time. LOOP is a
// marker that WithLoop replaces to make the text valid JSON.
constexpr const char* EventsClip = R"({"length": 1, "loop": LOOP, "events": [
    {"time": 1, "name": "end"}, {"time": 0.37, "name": "c2"}, {"time": 0.32, "name": "c1"},
    {"time": 0.25, "name": "b"}, {"time": 0, "name": "a"}]})";

std::string WithLoop(bool loop) {
  std::string text = EventsClip;
  // The marker must be in the text: without it find gives npos and replace throws.
  text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
  return text;
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheFirstFrameAtOrAfterTheirMoment) {
  struct Case {
    bool loop;
    std::vector<std::string> expected;  // frame n shows clip time (n - 1) / 16
  };
  // An event at time t comes at the first n with (n - 1) / 16 >= t. For 0.32 that is n = 7, since
  // frame 6 shows only 0.3125; for 0.25 it is exactly n = 5, and for 1 it is n = 17.
  const Case cases[] = {
      // Frame 7 (0.375) passes c1 and c2 at once; an ended clip raises nothing more.
      {false, {"a@1", "b@5", "c1@7", "c2@7", "end@17"}},
      // A loop raises them again each pass: frame 17 ends the first pass and starts the second.
      {true, {"a@1", "b@5", "c1@7", "c2@7", "end@17", "a@17", "b@21", "c1@23", "c2@23", "end@33", "a@33"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop ? "looping" : "once");
    raised.clear();
    Use(R"({"states": [{"name": "S", "clip": "e"}]})", {{"e", WithLoop(c.loop)}});
    // Both cases run on the same engine, whose frame count goes on from the first to the second,
    // so frames are counted from here.
    const int start = Frame();
    // Frame 33 shows time 2, the end of the second pass. That is why the looping case ends with
    // "a" of a third pass, while the other has been over since frame 17.
    engine.Step(33);
    std::vector<std::string> relative;
    for (const std::string& entry : raised) {
      const auto at = entry.find('@');
      // Turns an entry such as "b@38" into "b@5" when the case started at frame 33.
      relative.push_back(entry.substr(0, at + 1) + std::to_string(std::stoi(entry.substr(at + 1)) - start));
    }
    EXPECT_EQ(relative, c.expected);
    EXPECT_EQ(animator->HasClipEnded(), !c.loop);
  }
}

// Moves the box 100 units in one second, so x is 100 times the clip time. The late event lies
// after the moment at which the test interrupts the clip.
constexpr const char* Slide = R"({"length": 1, "curves": [
    {"path": "Box", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [100, 0]}]}],
    "events": [{"time": 0.8, "name": "late"}]})";
// Has no position curve, so the box stays where the clip before it left it.
constexpr const char* Fade = R"({"length": 0.5, "curves": [
    {"path": "Box", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]})";

TEST_F(AnimatorTest, ATriggerInterruptsAClipWhereItIsAndItsLaterEventsNeverFire) {
  Use(R"({"states": [{"name": "Slide", "clip": "slide"}, {"name": "Fade", "clip": "fade"}],
          "transitions": [{"from": "Slide", "to": "Fade", "trigger": "Go"}]})",
      {{"slide", Slide}, {"fade", Fade}});
  engine.Step(9);  // clip time 0.5
  EXPECT_FLOAT_EQ(box->LocalPosition().x, 50.0f);
  animator->SetTrigger("Go");
  engine.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Fade");
  EXPECT_FALSE(animator->IsTriggerSet("Go"));  // taken
  // With the step above this is 13 frames, 0.8125 s past the interruption. The slide would have
  // reached 0.8 by then, so an empty list proves that its event was dropped, and the half-second
  // fade has long reached 0.
  engine.Step(12);
  EXPECT_FLOAT_EQ(box->LocalPosition().x, 50.0f);  // where the slide was shown when the trigger came
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
  EXPECT_TRUE(raised.empty());
}

TEST_F(AnimatorTest, AClipEndLeadsOnWithTheRestOfTheFrameAndTriggersWaitForTheirState) {
  Use(R"({"states": [{"name": "A", "clip": "short"}, {"name": "B", "clip": "fade"}, {"name": "C", "clip": "fade"}],
          "transitions": [{"from": "A", "to": "B"}, {"from": "B", "to": "C", "trigger": "Next"}]})",
      {{"short", R"({"length": 0.3})"}, {"fade", Fade}});
  engine.Step(6);  // 0.3125 s: A ended at 0.3 and B has run the other 0.0125 s
  EXPECT_EQ(animator->CurrentStateName(), "B");
  EXPECT_NEAR(animator->CurrentStateTime(), 0.0125f, 1e-5f);

  // Starts A again from time 0. Five frames bring it to 0.25, still short of its end at 0.3.
  animator->Play("A");
  animator->SetTrigger("Next");  // B's, so it waits through A
  engine.Step(5);
  EXPECT_EQ(animator->CurrentStateName(), "A");
  EXPECT_TRUE(animator->IsTriggerSet("Next"));
  // At 0.3125 A is over. B is entered and finds its trigger waiting, so the same frame goes on to
  // C and B is never seen as the current state.
  engine.Step();
  EXPECT_EQ(animator->CurrentStateName(), "C");
  EXPECT_FALSE(animator->IsTriggerSet("Next"));
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateStopsTheRestOfTheOldStatesEvents) {
  Use(R"({"states": [{"name": "A", "clip": "two"}, {"name": "B"}]})",
      {{"two", R"({"length": 1, "events": [{"time": 0.25, "name": "first"}, {"time": 0.25, "name": "second"}]})"}});
  // Both events fall on frame 5. Changing the state from inside the first one's handler must stop
  // the second, although the two were due in the same frame.
  animator->ClipEvent.Add([this](const std::string& name) {
    if (name == "first") animator->Play("B");
  });
  engine.Step(6);
  ASSERT_EQ(raised.size(), 1u);
  // Only the name is compared; the frame number behind the @ does not matter here.
  EXPECT_EQ(raised[0].substr(0, 6), "first@");
  EXPECT_EQ(animator->CurrentStateName(), "B");
}

TEST_F(AnimatorTest, KeysBlendLinearlyOrHoldWhenStepped) {
  // The four curves cover the ways a value is written: two or three numbers for a position, one
  // number for a rotation, a name for a sprite, and one number for a scale that fills all three
  // axes.
  const auto clip = Clip(R"({"length": 2, "curves": [
      {"property": "position", "keys": [{"time": 0.5, "value": [0, 10]}, {"time": 1.5, "value": [100, 30, 4]}]},
      {"property": "rotation", "interpolation": "step", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
      {"property": "sprite", "keys": [{"time": 0, "value": "open"}, {"time": 1, "value": "closed"}]},
      {"property": "scale", "keys": [{"time": 0, "value": 2}]}]})");
  ASSERT_NE(clip, nullptr);
  struct Case {
    int curve;
    float time;
    Vector3 value;
    std::string sprite;
  };
  // Curve 0 at time 1 is halfway between its keys at 0.5 and 1.5: x is 50, y is 10 + 20 / 2 = 20,
  // and z is 2 because the first key, given without z, counts as 0. Outside the keys the nearest
  // one holds. Stepped curves and sprite names change exactly at a key, so 0.99 still reads 0.
  const Case cases[] = {
      {0, 0.0f, {0, 10, 0}, ""},    {0, 1.0f, {50, 20, 2}, ""},  {0, 2.0f, {100, 30, 4}, ""},
      {1, 0.99f, {0, 0, 0}, ""},    {1, 1.0f, {90, 0, 0}, ""},   {2, 0.5f, {}, "open"},
      {2, 1.5f, {}, "closed"},      {3, 1.0f, {2, 2, 2}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("curve " + std::to_string(c.curve) + " at " + std::to_string(c.time));
    // Evaluation is static and needs only the curve and a time, so no object is animated here.
    const AnimationKey key = AnimationClip::Evaluate(clip->curves[static_cast<std::size_t>(c.curve)], c.time);
    EXPECT_NEAR(key.value.x, c.value.x, 1e-4f);
    EXPECT_NEAR(key.value.y, c.value.y, 1e-4f);
    EXPECT_NEAR(key.value.z, c.value.z, 1e-4f);
    EXPECT_EQ(key.sprite, c.sprite);
  }
}

TEST_F(AnimatorTest, ItDrivesTheSpriteNameAndAlphaOfTheObjectsBelowIt) {
  Use(R"({"states": [{"name": "S", "clip": "s"}]})",
      {{"s", R"({"length": 1, "curves": [
          {"path": "Box", "property": "sprite", "keys": [{"time": 0, "value": "open"}, {"time": 0.5, "value": "shut"}]},
          {"path": "Box", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})"}});
  EXPECT_EQ(sprite->spriteName, "open");  // the first pose, at once
  // Nine frames reach 0.5, exactly the time of the second sprite key and half of the alpha ramp.
  engine.Step(9);
  EXPECT_EQ(sprite->spriteName, "shut");
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.5f);
}

TEST_F(AnimatorTest, DamagedClipsAreRefusedWithOneError) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {R"([1, 2])", "not an object"},
      {R"({"loop": true})", "no length"},
      {R"({"length": -1})", "not between 0"},
      {R"({"length": "long"})", "not a number"},
      {R"({"length": 0, "loop": true})", "looping clip needs a length above 0"},
      {R"({"length": 1, "curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})", "no property"},
      {R"({"length": 1, "curves": [{"property": "alpha", "keys": []}]})", "no keys"},
      {R"({"length": 1, "curves": [{"property": "alpha", "keys": [{"time": 2, "value": 1}]}]})", "outside the clip"},
      {R"({"length": 1, "curves": [{"property": "alpha",
          "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}]})", "before the key ahead"},
      {R"({"length": 1, "curves": [{"property": "position", "keys": [{"time": 0, "value": [1]}]}]})", "not [x, y]"},
      {R"({"length": 1, "curves": [{"property": "sprite", "keys": [{"time": 0, "value": 3}]}]})", "not a sprite"},
      {R"({"length": 1e300})", "out of range"},
      {R"({"length": 1, "events": [{"time": 0.5}]})", "with a name and a time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The log carries over from case to case, so the count is taken afresh before each read to
    // prove that one damaged clip gives exactly one error.
    const int errors = engine.Log().Count(LogLevel::Error);
    EXPECT_EQ(Clip(c.text), nullptr);
    EXPECT_EQ(engine.Log().Count(LogLevel::Error), errors + 1);
    EXPECT_TRUE(engine.HasLog(LogLevel::Error, c.problem));
  }
}

TEST_F(AnimatorTest, AnEventOutsideTheClipIsLeftOutAndTheRestPlays) {
  // Unlike a key outside the clip, which makes the whole clip refused, an event outside it costs
  // only that event and a warning.
  const auto clip = Clip(R"({"length": 1, "events": [{"time": 1.5, "name": "after"}, {"time": 0.5, "name": "in"}]})");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(clip->events[0].name, "in");
  EXPECT_TRUE(engine.HasLog(LogLevel::Warning, "event \"after\" at 1.5 s lies outside the clip's 1 s"));
}

TEST_F(AnimatorTest, ControllersWithUnknownStatesAreReportedAndNothingBreaks) {
  const auto read = [](std::string_view text) {
    // No clip loader is passed; the states in these texts name no clip, so none is needed.
    return AnimationFormat::ReadController(JsonReader::Parse(text).value, "Test/Controller", nullptr);
  };
  // Three reasons to refuse a controller: no states at all, a default state that is not listed,
  // and two states of one name.
  EXPECT_EQ(read(R"({"states": []})"), nullptr);
  EXPECT_EQ(read(R"({"states": [{"name": "A"}], "defaultState": "B"})"), nullptr);
  EXPECT_EQ(read(R"({"states": [{"name": "A"}, {"name": "A"}]})"), nullptr);
  EXPECT_TRUE(engine.HasLog(LogLevel::Error, "default state is not one of its states"));

  // Only the last transition is usable. The first leads to an unknown state, and the second has
  // neither a source state nor a trigger, so nothing would limit when it is taken.
  const auto controller = read(R"({"states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "Nowhere"}, {"to": "B"}, {"from": "A", "to": "B", "trigger": "Go"}]})");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->transitions.size(), 1u);
  EXPECT_TRUE(engine.HasLog(LogLevel::Warning, "transition 0 names a state it does not have"));
  EXPECT_TRUE(engine.HasLog(LogLevel::Warning, "transition 1 leaves any state without a trigger"));

  animator->SetController(controller);
  animator->Play("Missing");
  // The repeated request must stay silent, or the count below would be 5.
  animator->Play("Missing");
  animator->SetTrigger("Unused");
  engine.Step(3);
  EXPECT_EQ(animator->CurrentStateName(), "A");
  EXPECT_EQ(engine.Log().Count(LogLevel::Warning), 4);  // the two transitions, the state once, the trigger
  EXPECT_TRUE(engine.HasLog(LogLevel::Warning, "no state named \"Missing\""));
  EXPECT_TRUE(engine.HasLog(LogLevel::Warning, "no transition uses the trigger \"Unused\""));
}

}  // namespace
}  // namespace dots::platform
