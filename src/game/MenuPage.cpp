/*
 * Sets up the menu's small buttons on waking and keeps the pop-ups' click volume in step with the
 * options. Awake either hides the external-link buttons or gives the rate-us button its
 * child-locked click, which calls the shared RateThisApp hook.
 */
#include "game/MenuPage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/Application.h"
#include "platform/core/EngineCore.h"
#include "platform/ui/UIPlaySound.h"
#include "platform/ui/UIWidget.h"
#include "widgets/PopUpBase.h"
#include "widgets/UIButtonLockable.h"

namespace dots {

std::function<void()> MenuPage::RateThisApp;

namespace {

// The hook is static and would outlive an engine reset, so it is cleared with the engine.
const bool resetWithEngine = (platform::EngineCore::AddClassReset([] { MenuPage::RateThisApp = nullptr; }), true);

}  // namespace

void MenuPage::Awake() {
  TuneButtons();
  PageBase::Awake();
}

void MenuPage::TuneButtons() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  if (entry != nullptr && !entry->ShowExternalLinks) {
    DisableLittleButton(MoreGamesButton.Get());
    DisableLittleButton(RateUsButton.Get());
    return;
  }
  ui::UIWidget* rateUs = RateUsButton.Get();
  // A lockable button already present is kept, so the click handler is not added twice.
  if (rateUs == nullptr || rateUs->Owner().GetComponent<UIButtonLockable>() != nullptr) return;
  auto* button = rateUs->Owner().AddComponent<UIButtonLockable>();
  button->UseChildLock = true;
  platform::Ref<platform::SceneObject> object = &rateUs->Owner();
  button->Click.Add([object](platform::Object*, const platform::EventArgs&) {
    // Off and on again: the button loses its pressed look.
    if (platform::SceneObject* face = object.Get()) {
      face->SetActive(false);
      face->SetActive(true);
    }
    // Read at the click, so the hook may be set after this page wakes; until then a click does
    // nothing more.
    if (RateThisApp) RateThisApp();
  });
}

void MenuPage::DisableLittleButton(ui::UIWidget* button) {
  if (button == nullptr) return;
  button->Owner().SetActive(false);
  OffsetButtonContainer();
}

// Uses the two lowest buttons, hidden or not. With both 80 high at y -100 and 0, the gap is 100 -
// 80 = 20 and the container moves down 40 + 10 = 50. Each hidden button causes one such move, so
// hiding two moves it twice.
void MenuPage::OffsetButtonContainer() {
  std::vector<ui::UIWidget*> buttons;
  for (const auto& ref : {PreferenceButton, MoreGamesButton, RateUsButton}) {
    if (ui::UIWidget* button = ref.Get()) buttons.push_back(button);
  }
  platform::SceneObject* container = ButtonsContainer.Get();
  if (buttons.size() < 2 || container == nullptr) return;
  std::sort(buttons.begin(), buttons.end(), [](const ui::UIWidget* a, const ui::UIWidget* b) {
    return a->Owner().LocalPosition().y < b->Owner().LocalPosition().y;
  });
  const ui::UIWidget& lowest = *buttons[0];
  const ui::UIWidget& next = *buttons[1];
  _gapBetweenLittleButtons = std::abs(lowest.Owner().LocalPosition().y - next.Owner().LocalPosition().y) -
                             static_cast<float>(next.height / 2 + lowest.height / 2);
  const platform::Vector3 at = container->LocalPosition();
  container->SetLocalPosition(
      platform::Vector3(at.x, at.y - static_cast<float>(lowest.height) * 0.5f - _gapBetweenLittleButtons * 0.5f, 0.0f));
}

void MenuPage::Update() {
  const OptionsProvider* options = Application::AppOptions.get();
  // Set at every update, so a changed option takes effect without a notification; missing options
  // mean full volume.
  const float volume = options == nullptr || options->PlaySoundEffects() ? 1.0f : 0.0f;
  for (PopUpBase* popUp : Owner().GetComponentsInChildren<PopUpBase>()) {
    for (ui::UIPlaySound* click : popUp->Owner().GetComponentsInChildren<ui::UIPlaySound>(true)) click->volume = volume;
  }
  PageBase::Update();
}

}  // namespace dots
