#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace dots {

class Storyboard;

// What every popup shares: it drops in from above the screen over 0.6 s
// (overshooting a little) while its grey backdrop fades in, and on Close it
// lifts a little and falls out of the bottom while the backdrop fades out.
// A popup is made from its template as a child of the page it covers:
//   auto* popup = SceneObjectExtendetMethods::AddChildByComponent<TextPopUp>(page, entry->PopUpTemplate, false);
//   popup->SetTitle("..."); ...   // configure it in the same frame
//   popup->Close([popup] { ... });  // or Close() to destroy it after the slide
// The first frame shows nothing; the slide starts at that frame's end.
class PopUpBase : public platform::Component {
 public:
  static constexpr float SlideSeconds = 0.6f;

  // Whether popups slide in and out: code that wants a popup to appear at
  // once sets it false just before creating it and true right after.
  static bool AnimateOpenClose;

  float MaxAlphaForGrayBackground = 0.5f;
  // Raised when the popup's scene object is destroyed.
  platform::Event<> ClosedEvent;
  // The open/close progress: 0 closed ... 1 open.
  platform::Event<float> EnableDisableAnimationTick;

  // The object that slides; null when the template has none.
  virtual platform::SceneObject* ObjectForOpenCloseAnimation() const = 0;
  // Slides out (no button reacts meanwhile), then runs `onComplete`; without
  // one the popup destroys itself. A popup closes once: later calls do nothing.
  virtual void Close(std::function<void()> onComplete = nullptr);

  bool IsClosing() const { return _closing; }
  // Neither sliding in nor out.
  bool IsSliding() const;

 protected:
  PopUpBase() = default;

  virtual void OnClosedEvent();
  // The concrete popup's own creation steps; false stops the creation there
  // (no backdrop fade, no slide).
  virtual bool OnCreate() { return true; }
  virtual void OnTick(float value) = 0;
  virtual platform::Routine OpenRoutine();
  virtual void DisableTouches() {}

  void Awake() override;
  void OnDestroy() override { OnClosedEvent(); }
  void OnDisable() override;

  void AnimateOpen(platform::SceneObject& objectToMove);
  // Its end runs the completion action kept in _onPopupDestroy.
  void AnimateClose(platform::SceneObject& objectToMove);
  // The slide's height: the screen's, in the popup's own units.
  float SlideHeight() const;

  std::function<void()> _onPopupDestroy;

 private:
  Storyboard* Slide(platform::SceneObject& objectToMove, float from, float to, bool opening);
  void FinishClose();

  platform::Ref<Storyboard> _slide;
  bool _closing = false;
};

}  // namespace dots
