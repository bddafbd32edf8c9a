/*
 * Checks how SDL events turn into game input, window requests and lifecycle calls, with hand-built
 * events, so no window is opened. Small builders fill in SDL_Event values, a mapper takes them one
 * at a time together with the window's metrics, and the result is compared as readable text or as
 * flags. The mapper remembers things between events, such as held fingers, a running quit hold,
 * focus and pause, so the order of events within a sequence matters and unrelated sequences get a
 * mapper of their own. The last tests go through Dispatch into a test engine instead of reading
 * Map's outcome.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/backend/sdl/SdlEventMapper.h"
#include "platform/core/Component.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

// One window unit is one pixel here, so expected values follow directly from the event: a finger
// at x 0.5 is at pixel 400, and a mouse at row 20 is at 599 - 20 = 579 from the bottom.
constexpr SdlWindowMetrics Window{800, 600, 800, 600};
// A scaling high-DPI display: two pixels per window unit.
constexpr SdlWindowMetrics ScaledWindow{400, 300, 800, 600};

// SDL gives finger positions as fractions of the window with y down, so x and y run from 0 to 1
// and not in pixels. The default touch device is an ordinary one; SDL_MOUSE_TOUCHID instead marks
// a touch that SDL made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Unlike fingers, x and y are whole window units counted from the top left. Passing
// SDL_TOUCH_MOUSEID as which turns the event into SDL's copy of a touch, which the mapper must
// drop.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.button.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// mod is the modifier state stored in the event itself, so a shortcut needs no separate Alt or
// Ctrl press before it. A non-zero repeat marks a key that is still held, not pressed anew.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.key.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  return event;
}

SDL_Event WindowEvent(Uint8 which) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = which;
  return event;
}

// SDL keeps typed text in a fixed array inside the event, so it has to be copied. SDL_strlcpy ends
// it with a null and cuts off what does not fit, so a test text must be shorter than that array.
SDL_Event Typed(const char* text) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
  return event;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// Flattens any kind of input into one line, so that a whole sequence can be compared as a list of
// strings and a failure prints what came out. The wording must match FingerAt, ButtonAt, MouseAt
// and KeyText letter for letter, or equal inputs would compare as different.
std::string Describe(const InputEvent& input) {
  const auto at = [](Vector2 p) { return " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; };
  if (const auto* f = std::get_if<FingerInput>(&input)) {
    // Indexed by the action's numeric value, so the order has to follow the enum's: a reordered
    // enum would give wrong words, and a value past the fourth would read beyond the array.
    static constexpr const char* Actions[] = {"down", "move", "up", "cancel"};
    return "finger " + std::to_string(f->fingerId) + " " + Actions[static_cast<int>(f->action)] + at(f->position);
  }
  if (const auto* b = std::get_if<MouseButtonInput>(&input)) {
    return "button " + std::to_string(b->button) + (b->down ? " down" : " up") + at(b->position);
  }
  if (const auto* m = std::get_if<MouseMoveInput>(&input)) return "mouse" + at(m->position);
  if (std::holds_alternative<MouseLeaveInput>(input)) return "leave";
  if (const auto* t = std::get_if<TextInput>(&input)) return "text " + t->text;
  // Whatever the branches above did not take has to be a key. With a new kind of input and no
  // branch for it, std::get throws std::bad_variant_access and the test fails instead of
  // describing it wrongly.
  const auto& k = std::get<KeyInput>(input);
  return "key " + std::to_string(static_cast<int>(k.key)) + (k.down ? " down" : " up");
}

// The coordinates are float parameters on purpose of matching: a literal 400 becomes "400.000000",
// as it does in Describe, where an int would give "400".
std::string FingerAt(int id, const char* action, float x, float y) {
  return "finger " + std::to_string(id) + " " + action + " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}
std::string ButtonAt(int button, bool down, float x, float y) {
  return "button " + std::to_string(button) + (down ? " down" : " up") + " (" + std::to_string(x) + ", " +
         std::to_string(y) + ")";
}
std::string MouseAt(float x, float y) { return "mouse (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
// Keys are written as their numbers, so a failed comparison shows the KeyCode value and not its
// name.
std::string KeyText(KeyCode key, bool down) {
  return "key " + std::to_string(static_cast<int>(key)) + (down ? " down" : " up");
}

// The expected list joins the inputs of all events in the case. It fixes their order but not which
// event produced which, and an event that yields nothing leaves no gap.
struct MappingCase {
  const char* name;
  SdlWindowMetrics window;
  std::vector<SDL_Event> events;
  std::vector<std::string> expected;
};

TEST(SdlEventMapperTest, MapsEventSequencesToInput) {
  // The first case shows the flip of y: a finger at 0.25 from the top is (1 - 0.25) * 600 = 450
  // from the bottom. Fingers reach the full 600 at the top edge, while the mouse, counted in rows,
  // stops at 599. With two pixels per unit, mouse row 50 of 300 becomes (299 - 50) * 2 = 498. In
  // the second case finger 101 frees number 0 on lifting, so 303 takes 0, and 404 gets 2 because
  // 202 still holds 1.
  const std::vector<MappingCase> cases = {
      {"finger positions are pixels with y up",
       Window,
       {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 7, 0.75f, 1.0f),
        Finger(SDL_FINGERUP, 7, 0.0f, 0.0f)},
       {FingerAt(0, "down", 400, 450), FingerAt(0, "move", 600, 0), FingerAt(0, "up", 0, 600)}},
      {"finger ids are the lowest free number and come back after a lift",
       Window,
       {Finger(SDL_FINGERDOWN, 101, 0, 0), Finger(SDL_FINGERDOWN, 202, 0, 0), Finger(SDL_FINGERUP, 101, 0, 0),
        Finger(SDL_FINGERDOWN, 303, 0, 0), Finger(SDL_FINGERDOWN, 404, 0, 0), Finger(SDL_FINGERUP, 202, 0, 0),
        Finger(SDL_FINGERMOTION, 303, 0, 0)},
       {FingerAt(0, "down", 0, 600), FingerAt(1, "down", 0, 600), FingerAt(0, "up", 0, 600),
        FingerAt(0, "down", 0, 600), FingerAt(2, "down", 0, 600), FingerAt(1, "up", 0, 600),
        FingerAt(0, "move", 0, 600)}},
      {"the same SDL finger id on two touch devices is two fingers",
       Window,
       {Finger(SDL_FINGERDOWN, 5, 0, 1, 1), Finger(SDL_FINGERDOWN, 5, 0, 1, 2), Finger(SDL_FINGERUP, 5, 0, 1, 2)},
       {FingerAt(0, "down", 0, 0), FingerAt(1, "down", 0, 0), FingerAt(1, "up", 0, 0)}},
      {"a repeated down keeps the finger's id",
       Window,
       {Finger(SDL_FINGERDOWN, 9, 0, 1), Finger(SDL_FINGERDOWN, 9, 0.5f, 1), Finger(SDL_FINGERDOWN, 8, 0, 1)},
       {FingerAt(0, "down", 0, 0), FingerAt(0, "down", 400, 0), FingerAt(1, "down", 0, 0)}},
      {"motion and lifts of fingers never seen going down are dropped",
       Window,
       {Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
       {}},
      {"SDL's copies of touches as mouse and of the mouse as touches are dropped",
       Window,
       {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID),
        MouseMotion(20, 20, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {}},
      {"mouse buttons and motion, y up from the bottom row",
       Window,
       {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), MouseMotion(799, 0),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 599),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)},
       {ButtonAt(0, true, 10, 579), MouseAt(799, 599), ButtonAt(0, false, 0, 0), ButtonAt(1, true, 1, 598),
        ButtonAt(2, true, 1, 598)}},
      {"on a scaling display mouse coordinates become pixels; fingers already are",
       ScaledWindow,
       {MouseMotion(100, 50), MouseMotion(399, 299), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)},
       {MouseAt(200, 498), MouseAt(798, 0), FingerAt(0, "down", 400, 300)}},
      {"the mouse leaving the window",
       Window,
       {WindowEvent(SDL_WINDOWEVENT_ENTER), WindowEvent(SDL_WINDOWEVENT_LEAVE)},
       {"leave"}},
      {"game keys; repeats and other keys are dropped",
       Window,
       {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 1), Key(SDL_KEYUP, SDLK_ESCAPE),
        Key(SDL_KEYDOWN, SDLK_AC_BACK), Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_RIGHT),
        Key(SDL_KEYDOWN, SDLK_UP), Key(SDL_KEYDOWN, SDLK_DOWN), Key(SDL_KEYDOWN, SDLK_SPACE),
        Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_TAB), Key(SDL_KEYDOWN, SDLK_BACKSPACE),
        Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYUP, SDLK_a), Key(SDL_KEYDOWN, SDLK_F1)},
       {KeyText(KeyCode::Escape, true), KeyText(KeyCode::Escape, false), KeyText(KeyCode::Back, true),
        KeyText(KeyCode::Left, true), KeyText(KeyCode::Right, true), KeyText(KeyCode::Up, true),
        KeyText(KeyCode::Down, true), KeyText(KeyCode::Space, true), KeyText(KeyCode::Return, true),
        KeyText(KeyCode::Tab, true), KeyText(KeyCode::Backspace, true)}},
      {"typed text comes as its own UTF-8 text, beside the keys that typed it",
       Window,
       {Key(SDL_KEYDOWN, SDLK_a), Typed("a"), Typed("\xC3\xAB"), Typed(""), Key(SDL_KEYDOWN, SDLK_BACKSPACE)},
       {"text a", "text \xC3\xAB", KeyText(KeyCode::Backspace, true)}},
      {"full-screen shortcuts are not game key presses; the release of Return passes (Input ignores it)",
       Window,
       {Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYUP, SDLK_F11), Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
        Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT)},
       {KeyText(KeyCode::Return, false)}},
      {"losing focus cancels held fingers; their late lift is dropped and the id is free",
       Window,
       {Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 11, 0.25f, 0.5f),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Finger(SDL_FINGERUP, 11, 0.25f, 0.5f),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Finger(SDL_FINGERDOWN, 12, 0, 0)},
       {FingerAt(0, "down", 400, 300), FingerAt(0, "move", 200, 300), FingerAt(0, "cancel", 200, 300),
        FingerAt(0, "down", 0, 600)}},
      {"going to the background cancels held fingers",
       Window,
       {Finger(SDL_FINGERDOWN, 1, 0, 0), Finger(SDL_FINGERDOWN, 2, 1, 1), Plain(SDL_APP_WILLENTERBACKGROUND)},
       {FingerAt(0, "down", 0, 600), FingerAt(1, "down", 800, 0), FingerAt(0, "cancel", 0, 600),
        FingerAt(1, "cancel", 800, 0)}},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new mapper for each case, because some cases end with fingers still down; their numbers
    // would stay taken and shift the ids expected in the next case.
    SdlEventMapper mapper;
    std::vector<std::string> actual;
    for (const SDL_Event& event : c.events) {
      // One event can give no input or several: going to the background with two fingers down
      // yields two cancels, so the results are appended and not paired with events.
      for (const InputEvent& input : mapper.Map(event, c.window).inputs) actual.push_back(Describe(input));
    }
    EXPECT_EQ(actual, c.expected);
  }
}

// A single mapper takes all these events, so a request left over from one call would show up in
// the next one's outcome.
TEST(SdlEventMapperTest, WindowRequestsComeOutOnceAndNotOnRepeats) {
  SdlEventMapper mapper;
  EXPECT_TRUE(mapper.Map(Key(SDL_KEYDOWN, SDLK_F11), Window).toggleFullScreen);
  EXPECT_FALSE(mapper.Map(Key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1), Window).toggleFullScreen);
  EXPECT_FALSE(mapper.Map(Key(SDL_KEYUP, SDLK_F11), Window).toggleFullScreen);
  EXPECT_TRUE(mapper.Map(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT), Window).toggleFullScreen);
  // The event just before had Alt in its modifiers. Return without it must not toggle, so the
  // shortcut depends on each event's own modifiers and not on remembered ones.
  EXPECT_FALSE(mapper.Map(Key(SDL_KEYDOWN, SDLK_RETURN), Window).toggleFullScreen);

  EXPECT_TRUE(mapper.Map(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Window).windowChanged);
  // Another display can have a different number of pixels per window unit, so this counts as a
  // change even if the window's size stays the same. Moving the window alone does not.
  EXPECT_TRUE(mapper.Map(WindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED), Window).windowChanged);
  EXPECT_FALSE(mapper.Map(WindowEvent(SDL_WINDOWEVENT_MOVED), Window).windowChanged);

  EXPECT_TRUE(mapper.Map(Plain(SDL_QUIT), Window).quit);
  EXPECT_TRUE(mapper.Map(Plain(SDL_APP_TERMINATING), Window).quit);
}

// The quit keys and the window's close button, in a window and in kiosk mode.
TEST(SdlEventMapperTest, QuitKeysQuitAtOnceOrInKioskModeOnlyAfterATwoSecondHold) {
  // Sets the time SDL would have stamped on the event. The hold is measured from these timestamps
  // and not from a clock, so two seconds can be tested without waiting. It writes the key member,
  // so it is meant for key events.
  const auto at = [](SDL_Event event, Uint32 milliseconds) {
    event.key.timestamp = milliseconds;
    return event;
  };
  struct Case {
    const char* name;
    bool kiosk;
    std::vector<SDL_Event> events;
    bool quitAtOnce;
    // The first millisecond at which the hold counts as long enough: a press at 1000 gives 1000 +
    // 2000 = 3000.
    Uint32 heldLongEnoughFrom;  // 0: never
  };
  // The times are chosen to tell right from nearly right. If the repeat at 2500 restarted the
  // hold, it would end at 4500 and not 3000; letting Q go at 2999 is one millisecond too early.
  // Releasing either the letter or the modifier ends the hold, and a second press counts from its
  // own time, 4000 + 2000 = 6000.
  const Case cases[] = {
      {"Ctrl+Q quits a window", false, {at(Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), 100)}, true, 0},
      {"Alt+F4 quits a window", false, {at(Key(SDL_KEYDOWN, SDLK_F4, KMOD_RALT), 100)}, true, 0},
      {"Q alone is no quit key", false, {at(Key(SDL_KEYDOWN, SDLK_q), 100)}, false, 0},
      {"kiosk: Ctrl+Q held for two seconds", true, {at(Key(SDL_KEYDOWN, SDLK_q, KMOD_RCTRL), 1000)}, false, 3000},
      {"kiosk: key repeats do not start the hold again",
       true,
       {at(Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), 1000), at(Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL, 1), 2500)},
       false,
       3000},
      {"kiosk: Alt+F4 held, then Alt let go",
       true,
       {at(Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), 1000), at(Key(SDL_KEYUP, SDLK_LALT), 1500)},
       false,
       0},
      {"kiosk: Ctrl+Q, then Q let go",
       true,
       {at(Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), 1000), at(Key(SDL_KEYUP, SDLK_q, KMOD_LCTRL), 2999)},
       false,
       0},
      {"kiosk: the hold ends when the window loses focus",
       true,
       {at(Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), 1000), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
       false,
       0},
      {"kiosk: held again after letting go",
       true,
       {at(Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), 1000), at(Key(SDL_KEYUP, SDLK_LCTRL), 1200),
        at(Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), 4000)},
       false,
       6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdlEventMapper mapper;
    mapper.SetKiosk(c.kiosk);
    bool quit = false;
    for (const SDL_Event& event : c.events) {
      const SdlEventOutcome outcome = mapper.Map(event, Window);
      // Gathered over all events, so that a later event without a request does not hide an earlier
      // quit.
      quit = quit || outcome.quit;
      EXPECT_TRUE(outcome.inputs.empty() || event.type != SDL_KEYDOWN);  // the game never sees them
    }
    EXPECT_EQ(quit, c.quitAtOnce);
    if (c.heldLongEnoughFrom == 0) {
      // 100 seconds is far past every timestamp in the table, so a hold that was still running
      // would be noticed here.
      EXPECT_FALSE(mapper.QuitHeldLongEnough(100000));
    } else {
      // Asks on both sides of the limit: at 2999 the hold is still too short, and at exactly 3000
      // it is enough, so the limit itself counts.
      EXPECT_FALSE(mapper.QuitHeldLongEnough(c.heldLongEnoughFrom - 1));
      EXPECT_TRUE(mapper.QuitHeldLongEnough(c.heldLongEnoughFrom));
    }
  }

  SdlEventMapper kiosk;
  kiosk.SetKiosk(true);
  // A refused close is reported in closeIgnored instead of vanishing, so the caller can tell it
  // from an event that meant nothing.
  const SdlEventOutcome close = kiosk.Map(Plain(SDL_QUIT), Window);
  EXPECT_FALSE(close.quit);
  EXPECT_TRUE(close.closeIgnored);
  // Kiosk mode refuses only the close request. SDL sends this event when the system is ending the
  // application, and that still quits.
  EXPECT_TRUE(kiosk.Map(Plain(SDL_APP_TERMINATING), Window).quit);
}

// Both callbacks write into one list, so a test can check the order of focus and pause calls
// relative to each other, not just how many there were.
class LifecycleRecorder : public Component {
 public:
  std::vector<std::string> calls;

 protected:
  void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

// Focus and pause are separate states, and a component hears only of changes. The second focus
// loss adds nothing, and the two background events after minimising add nothing because the game
// is already paused. The first restore resumes it, so the foreground event and second restore that
// follow are silent. The last two events pause and resume without touching focus.
TEST(SdlEventMapperTest, FocusAndPauseReachComponentsOncePerChange) {
  testing::TestEngine test;
  auto* recorder = test.CreateObject()->AddComponent<LifecycleRecorder>();
  SdlEventMapper mapper;
  const std::vector<SDL_Event> events = {
      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),  // it starts in front already
      WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),   WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
      WindowEvent(SDL_WINDOWEVENT_MINIMIZED),    Plain(SDL_APP_WILLENTERBACKGROUND),
      Plain(SDL_APP_DIDENTERBACKGROUND),         WindowEvent(SDL_WINDOWEVENT_RESTORED),
      Plain(SDL_APP_DIDENTERFOREGROUND),         WindowEvent(SDL_WINDOWEVENT_RESTORED),
      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Plain(SDL_APP_WILLENTERBACKGROUND),
      Plain(SDL_APP_DIDENTERFOREGROUND),
  };
  for (const SDL_Event& event : events) mapper.Dispatch(event, Window, test.engine());
  // No engine step has run, so the calls must have been made during Dispatch itself.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "resume"}));
}

TEST(SdlEventMapperTest, DispatchFeedsInputAndQuit) {
  testing::TestEngine test;
  SdlEventMapper mapper;
  // The middle of the window, 0.5 * 800 and 0.5 * 600, is the position (400, 300) expected below.
  mapper.Dispatch(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), Window, test.engine());
  mapper.Dispatch(Key(SDL_KEYDOWN, SDLK_AC_BACK), Window, test.engine());
  // Both events are dispatched before this one step, and the touch and the back key are then read
  // in the same frame.
  test.Step();
  // Stops the test if there is no touch, since GetTouch(0) below needs one.
  ASSERT_EQ(test.engine().GetInput().TouchCount(), 1);
  EXPECT_EQ(test.engine().GetInput().GetTouch(0).position, Vector2(400, 300));
  EXPECT_TRUE(test.engine().GetInput().BackKeyDown());
  EXPECT_FALSE(test.engine().GetApplication().QuitRequested());
  mapper.Dispatch(Plain(SDL_QUIT), Window, test.engine());
  // Read without another step: the quit request is in place as soon as Dispatch returns.
  EXPECT_TRUE(test.engine().GetApplication().QuitRequested());
}

}  // namespace
}  // namespace dots::platform
