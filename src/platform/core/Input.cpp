/*
 * Turns queued raw events into the touches, held states and one-frame down and up flags that the
 * rest of the frame reads. BeginFrame ages what the previous frame left, then offers the queue to
 * Apply in order. Apply returns false when an event would hide a change already made this frame,
 * and that event stays queued for the next BeginFrame. SourceOf decides which later events must
 * wait behind it.
 */
#include "platform/core/Input.h"

#include <algorithm>

#include "platform/core/EngineCore.h"

namespace dots::platform {

Input& Input::Current() { return EngineCore::Current().GetInput(); }

void Input::BeginFrame() {
  // An ended touch stays readable for the frame that ended it. It must go before the queue is
  // applied, or a new press of that finger would be taken for a move of the old touch.
  std::erase_if(_touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& touch : _touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2();
  }
  _fingersChanged.clear();
  _mouseDown.fill(false);
  _mouseUp.fill(false);
  _keyDown.fill(false);
  _keyUp.fill(false);
  _inputString.clear();

  // An event that must wait holds back the later events of its own source
  // (that finger, the mouse, that key), so each source keeps its order.
  std::deque<InputEvent> waiting;
  std::vector<int> blocked;
  for (const InputEvent& event : _queue) {
    const int source = SourceOf(event);
    // A blocked source does not reach Apply. Press, release, press of one key in one batch
    // therefore take three frames, one change in each.
    if (std::find(blocked.begin(), blocked.end(), source) != blocked.end() || !Apply(event)) {
      waiting.push_back(event);
      blocked.push_back(source);
    }
  }
  _queue.swap(waiting);
}

// Finger ids from 0 up stand for themselves and all other sources are negative, so they cannot
// collide: Escape, with value 1, gives -1001. Buttons, moves and leaving share one source, so a
// move cannot overtake a waiting click.
int Input::SourceOf(const InputEvent& event) {
  constexpr int MouseSource = -1;
  if (const auto* finger = std::get_if<FingerInput>(&event)) return finger->fingerId < 0 ? -2 : finger->fingerId;
  if (const auto* key = std::get_if<KeyInput>(&event)) return -1000 - static_cast<int>(key->key);
  if (std::holds_alternative<TextInput>(event)) return -3;
  return MouseSource;
}

void Input::Reset() {
  _queue.clear();
  _touches.clear();
  _fingersChanged.clear();
  _mouseOverWindow = false;
  _mouseHeld.fill(false);
  _mouseDown.fill(false);
  _mouseUp.fill(false);
  _keyHeld.fill(false);
  _keyDown.fill(false);
  _keyUp.fill(false);
  _inputString.clear();
}

// The pointer goes into _touches and is valid only until that vector grows or loses an element.
Touch* Input::FindTouch(int fingerId) {
  auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == _touches.end() ? nullptr : &*it;
}

bool Input::ApplyFinger(const FingerInput& finger) {
  const bool changedThisFrame =
      std::find(_fingersChanged.begin(), _fingersChanged.end(), finger.fingerId) != _fingersChanged.end();
  Touch* touch = FindTouch(finger.fingerId);
  switch (finger.action) {
    case FingerAction::Down:
      // If the finger ended this frame, its old touch must stay visible until the next one, so the
      // new press waits.
      if (changedThisFrame) return false;
      if (touch != nullptr) {  // a lost "up": treat the new press as a move
        touch->deltaPosition = touch->deltaPosition + (finger.position - touch->position);
        touch->position = finger.position;
        return true;
      }
      _touches.push_back(Touch{finger.fingerId, finger.position, Vector2(), TouchPhase::Began});
      _fingersChanged.push_back(finger.fingerId);
      return true;
    case FingerAction::Move:
      if (touch == nullptr) return true;  // a move of a finger we never saw go down
      // Moves merge into a touch that began this frame, which keeps its Began phase. After an end
      // they wait, find no touch in the next frame and are dropped.
      if (changedThisFrame && touch->phase != TouchPhase::Began) return false;
      // Deltas add up over the frame: from x = 100, moves to 110 and 125 give 10 + 15 = 25.
      touch->deltaPosition = touch->deltaPosition + (finger.position - touch->position);
      touch->position = finger.position;
      if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
      return true;
    case FingerAction::Up:
    case FingerAction::Cancel:
      if (touch == nullptr) return true;
      if (changedThisFrame) return false;
      touch->deltaPosition = touch->deltaPosition + (finger.position - touch->position);
      touch->position = finger.position;
      touch->phase = finger.action == FingerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      _fingersChanged.push_back(finger.fingerId);
      return true;
  }
  return true;
}

bool Input::Apply(const InputEvent& event) {
  if (const auto* finger = std::get_if<FingerInput>(&event)) return ApplyFinger(*finger);
  if (const auto* button = std::get_if<MouseButtonInput>(&event)) {
    if (!Valid(button->button)) return true;
    const std::size_t i = Index(button->button);
    // Tested before the position is stored, so a waiting click does not move the mouse early.
    if (_mouseDown[i] || _mouseUp[i]) return false;
    _mousePosition = button->position;
    _mouseOverWindow = true;
    if (button->down == _mouseHeld[i]) return true;
    _mouseHeld[i] = button->down;
    (button->down ? _mouseDown : _mouseUp)[i] = true;
    return true;
  }
  if (const auto* move = std::get_if<MouseMoveInput>(&event)) {
    _mousePosition = move->position;
    _mouseOverWindow = true;
    return true;
  }
  if (std::holds_alternative<MouseLeaveInput>(event)) {
    _mouseOverWindow = false;
    return true;
  }
  if (const auto* key = std::get_if<KeyInput>(&event)) {
    const std::size_t i = Index(key->key);
    if (i >= _keyHeld.size() || key->key == KeyCode::None) return true;
    if (_keyDown[i] || _keyUp[i]) return false;
    if (key->down == _keyHeld[i]) return true;  // key repeat
    _keyHeld[i] = key->down;
    (key->down ? _keyDown : _keyUp)[i] = true;
    return true;
  }
  if (const auto* typed = std::get_if<TextInput>(&event)) {
    _inputString += typed->text;
    return true;
  }
  return true;
}

}  // namespace dots::platform
