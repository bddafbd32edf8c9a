#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/IUIEventReceiver.h"

namespace dots::ui {

class UILabel;

// A single-line text field. A press on its collider selects it (it becomes
// UIInput::selection); a press anywhere else, Submit or disabling it lets
// go. While it is selected, the text the keyboard typed in a frame
// (platform::Input::InputString) is inserted, and the Backspace and Return
// keys call Backspace and Submit; InsertText serves any other text source.
//
// The label shows the value, or defaultText while the value is empty; while
// selected, the caret follows the value (in place of defaultText when
// empty). onChange is raised with the new value on every change, onSubmit
// with the value on Submit; UIInput::current is the input meanwhile.
class UIInput : public platform::Component, public IUIEventReceiver {
 public:
  ~UIInput() override;

  inline static UIInput* selection = nullptr;
  inline static UIInput* current = nullptr;

  // The label on this object or below it when not set.
  platform::Ref<UILabel> label;
  std::string defaultText;
  // Characters (code points) the value may hold; 0: no limit.
  int characterLimit = 0;
  std::string caret = "|";
  platform::Event<const std::string&> onChange;
  platform::Event<const std::string&> onSubmit;

  const std::string& Value() const { return _value; }
  // Control characters are dropped and the text is cut to the limit.
  void SetValue(std::string_view value);
  // Appends typed text, within the limit.
  void InsertText(std::string_view text);
  // Removes the last character.
  void Backspace();
  // Raises onSubmit and lets go of the selection.
  void Submit();

  bool IsSelected() const { return selection == this; }
  void SetSelected(bool selected);

  void OnPress(bool pressed) override;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Change(std::string value);
  void ShowValue();

  std::string _value;
  std::uint64_t _pressAtSelection = 0;
};

}  // namespace dots::ui
