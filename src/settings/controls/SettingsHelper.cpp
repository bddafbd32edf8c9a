/*
 * Connects the settings list to its scroll view and fits it to the screen. Awake fills the
 * template table that AddControl searches, so controls can be added once it has run. Each added
 * control passes through InitComponent, while Start handles the objects that stand beside the
 * scroll view and then calls Layout.
 */
#include "settings/controls/SettingsHelper.h"

#include "platform/core/Screen.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIPanel.h"
#include "settings/controls/SettingsButtonSimple.h"
#include "settings/controls/SettingsCheckbox.h"
#include "settings/controls/SettingsRadioButtonGroup.h"
#include "settings/controls/SettingsRedirect.h"
#include "settings/controls/SettingsSlider.h"
#include "settings/controls/SettingsTitle.h"

namespace dots {

using platform::SceneObject;
using platform::Vector3;

// The table holds the addresses of the template fields, not copies. A template assigned after
// Awake is therefore still found, because AddControl tests IsSet at the moment of use.
void SettingsHelper::Awake() {
  _templatesDictionary[typeid(SettingsCheckbox)] = &CheckboxTemplate;
  _templatesDictionary[typeid(SettingsSlider)] = &SliderTemplate;
  _templatesDictionary[typeid(SettingsTitle)] = &TitleTemplate;
  _templatesDictionary[typeid(SettingsRedirect)] = &RedirectTemplate;
  _templatesDictionary[typeid(SettingsRadioButtonGroup)] = &RadioButtonsGroupTemplate;
  _templatesDictionary[typeid(SettingsButtonSimple)] = &ButtonSimpleTemplate;
}

// A control may carry several drag components, for example a checkbox row and its toggle; each
// must point at the scroll view, or a drag begun on that part would not move this list.
void SettingsHelper::InitComponent(SceneObject& control) {
  ui::UIScrollView* scrollView = Owner().GetComponent<ui::UIScrollView>();
  for (ui::UIDragScrollView* drag : control.GetComponentsInChildren<ui::UIDragScrollView>(true)) {
    drag->scrollView = scrollView;
  }
}

void SettingsHelper::Start() {
  if (SettingsList == nullptr) return;
  ui::UIScrollView* scrollView = Owner().GetComponent<ui::UIScrollView>();
  if (SceneObject* parent = Owner().Parent()) {
    // Looks at the direct children of the parent, which are this object and its siblings. In the
    // layout made by MakeList this reaches the Background behind the list.
    for (int i = 0; i < parent->ChildCount(); ++i) {
      if (auto* drag = parent->GetChild(i)->GetComponent<ui::UIDragScrollView>()) drag->scrollView = scrollView;
    }
  }
  Owner().SetLocalPosition(Vector3::Zero());
  Layout();
}

void SettingsHelper::Layout() {
  SceneObject* list = SettingsList.Get();
  if (list == nullptr) return;
  const platform::Screen& screen = platform::Screen::Current();
  const auto screenWidth = static_cast<float>(screen.Width());
  const auto screenHeight = static_cast<float>(screen.Height());
  // The clip region is set even for an empty list. It takes the full width and nine tenths of the
  // height: a screen 1000 high gives 900.
  if (ui::UIScrollView* view = ScrollView.Get()) {
    if (ui::UIPanel* panel = view->Panel())
      panel->baseClipRegion = platform::Vector4(0, 0, screenWidth, 0.9f * screenHeight);
  }
  if (list->ChildCount() == 0) return;
  const ui::UIWidget* background = Background.Get();
  const ui::BoxCollider* first = list->GetChild(0)->GetComponent<ui::BoxCollider>();
  // The first control's collider is the measure for the whole list; a zero width would make the
  // division below fail.
  if (background == nullptr || first == nullptr || first->size.x == 0.0f) return;
  const auto width = static_cast<float>(background->width);
  // A background 960 wide and a first control 1200 wide give a scale of 0.8, applied on each axis
  // so that rows keep their proportions.
  const float scale = width / first->size.x;
  list->SetLocalScale(Vector3(scale, scale, scale));
  // Puts the list's origin at the background's left edge and the top of the first row 5% below the
  // top of the screen. With height 1000, scale 0.8 and a row 100 high, y is 500 - 40 - 50 = 410:
  // the row's centre, with its top at 450.
  list->SetLocalPosition(
      Vector3(-0.5f * width, 0.5f * screenHeight - 0.5f * scale * first->size.y - 0.05f * screenHeight, 0.0f));
}

}  // namespace dots
