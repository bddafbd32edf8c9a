/*
 * Builds the templates of the settings screen in code: one for each kind of control, and the list
 * that holds them. Each Make method loads the atlas and sounds it needs and returns a template
 * whose build function captures them, so copies can be made long after the method has returned.
 * The object trees must match what the controls look for when they start, such as a toggle with
 * its collider and label, or a sprite named "Background". MakeList joins the parts and hands the
 * control templates to a SettingsHelper, which makes the rows on request.
 */
#include "settings/controls/SettingsTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "layout/UIList.h"
#include "platform/assets/ResourceStore.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPlaySound.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIStretch.h"
#include "platform/ui/UIToggle.h"
#include "settings/controls/SettingsButtonSimple.h"
#include "settings/controls/SettingsCheckbox.h"
#include "settings/controls/SettingsHelper.h"
#include "settings/controls/SettingsRadioButtonGroup.h"
#include "settings/controls/SettingsRedirect.h"
#include "settings/controls/SettingsSlider.h"
#include "settings/controls/SettingsTitle.h"
#include "widgets/UIButtonSimple.h"

namespace dots {

using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using Atlas = std::shared_ptr<ui::UIAtlas>;
using Clip = std::shared_ptr<platform::AudioClip>;

namespace {

constexpr Color Ink{45.0f / 255, 42.0f / 255, 62.0f / 255};
// Rows share one width because SettingsHelper::Layout scales the whole list by the width of its
// first row.
constexpr int Width = SettingsTemplates::ControlWidth;
// Rounded corners keep their size however far a card stretches.
constexpr int CardBorder = 18;
constexpr int IconSize = 64;
// A margin of 40, the icon's 64 and a gap of 24 put the text 128 from the edge.
constexpr float TextLeft = 40.0f + IconSize + 24.0f;  // from the row's left edge

// Widget depths within the list's panel.
constexpr int CardDepth = 1;
constexpr int TouchDepth = 2;
constexpr int IconDepth = 3;
constexpr int TextDepth = 4;

// May return null, which callers pass on to their sprites unchecked. The borders are set to a
// fixed size, not added to, and the bottom sprite's rect is left as it was, so running this again
// computes the same sprites.
Atlas LoadAtlas() {
  Atlas atlas = ui::UIAtlas::Load(SettingsTemplates::AtlasPath);
  if (atlas == nullptr) return atlas;
  for (const char* name : {"Background", "RadiobuttonTopBackground", "RadiobuttonBotomBackground"}) {
    if (const ui::UISpriteData* card = atlas->GetSprite(name)) {
      // The atlas gives read access to its sprite, so a copy is changed and added under the same
      // name.
      ui::UISpriteData sliced = *card;
      sliced.borderLeft = sliced.borderRight = sliced.borderTop = sliced.borderBottom = CardBorder;
      atlas->AddSprite(sliced);
    }
  }
  // Must follow the loop above: the middle piece is copied from the bottom sprite and takes over
  // its left, right and top borders.
  if (const ui::UISpriteData* bottom = atlas->GetSprite("RadiobuttonBotomBackground")) {
    ui::UISpriteData middle = *bottom;
    middle.name = SettingsTemplates::MiddleBackgroundSprite;
    // Half the height, rounded down to a whole number: 81 gives 40. The lower half is left out and
    // the bottom border dropped with it, since a middle button has another one below it.
    middle.rect.height = std::floor(bottom->rect.height / 2);
    middle.borderBottom = 0;
    atlas->AddSprite(middle);
  }
  return atlas;
}

Clip LoadClick() { return platform::ResourceStore::Current().LoadAudioClip(SettingsTemplates::ClickSound); }

// On the object that takes the tap (the toolkit tells only that one).
void AddClick(SceneObject& object, const Clip& click) {
  // Without a clip no sound component is added, and the control works silently.
  if (click != nullptr) object.AddComponent<ui::UIPlaySound>()->audioClip = click;
}

// Sprites start as sliced, which suits the cards; callers that want the picture simply stretched
// change the type on the returned sprite.
ui::UISprite* AddSprite(SceneObject& object, const Atlas& atlas, const char* name, int width, int height, int depth) {
  auto* sprite = object.AddComponent<ui::UISprite>();
  sprite->atlas = atlas;
  sprite->spriteName = name;
  sprite->type = ui::UISprite::Type::Sliced;
  sprite->SetDimensions(width, height);
  sprite->depth = depth;
  return sprite;
}

// A sized collider from the start: lists lay out by collider sizes before the colliders start.
ui::BoxCollider* AddCollider(SceneObject& object, float width, float height) {
  auto* collider = object.AddComponent<ui::BoxCollider>();
  collider->size = Vector3(width, height, 0.0f);
  return collider;
}

// The pivot is at the left, so x is where the text begins, measured from the parent's centre.
// Callers that want centred text change the pivot and pass 0.
ui::UILabel* AddLabel(SceneObject& parent, float x, const char* name = "Label") {
  SceneObject* object = SceneObject::Create(name, &parent);
  object->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
  auto* label = object->AddComponent<ui::UILabel>();
  label->fontSize = SettingsTemplates::FontSize;
  label->color = Ink;
  label->pivot = ui::UIPivot::Left;
  label->depth = TextDepth;
  return label;
}

ui::UISprite* AddIcon(SceneObject& parent, const Atlas& atlas, const char* name, const char* sprite) {
  SceneObject* object = SceneObject::Create(name, &parent);
  // Places the icon's centre 40 + 32 = 72 from the row's left edge, so the icon covers 40 to 104
  // and ends before TextLeft at 128.
  object->SetLocalPosition(Vector3(-0.5f * Width + 40.0f + 0.5f * IconSize, 0.0f, 0.0f));
  return AddSprite(*object, atlas, sprite, IconSize, IconSize, IconDepth);
}

// Built inactive, so that the control wakes up complete.
platform::Template Inactive(std::string name, std::function<void(SceneObject&)> build) {
  // Adding a component to an active object would wake it before the fields set after AddComponent
  // are filled in; the radio group, for one, gets its ContentList that way. The build function is
  // kept inside the template, which can therefore run it for each copy.
  return platform::Template(std::move(name), [build = std::move(build)](SceneObject& root) {
    root.SetActive(false);
    build(root);
    root.SetActive(true);
  });
}

}  // namespace

platform::Template SettingsTemplates::MakeTitle() {
  Atlas atlas = LoadAtlas();
  return Inactive("Title", [atlas](SceneObject& root) {
    AddCollider(root, Width, RowHeight);
    root.AddComponent<ui::UIDragScrollView>();
    AddSprite(*SceneObject::Create("Sprite", &root), atlas, "Background", Width, RowHeight, CardDepth);
    ui::UILabel* label = AddLabel(root, 0.0f);
    // Replaces the left pivot from AddLabel, so that x = 0 centres the text on the row.
    label->pivot = ui::UIPivot::Center;
    // Multiplied before dividing, because in whole numbers 5 / 4 is 1: a size of 30 becomes 150 /
    // 4 = 37.
    label->fontSize = FontSize * 5 / 4;
    root.AddComponent<SettingsTitle>();
  });
}

platform::Template SettingsTemplates::MakeCheckbox() {
  Atlas atlas = LoadAtlas();
  Clip click = LoadClick();
  return Inactive("Checkbox", [atlas, click](SceneObject& root) {
    AddCollider(root, Width, RowHeight);
    root.AddComponent<ui::UIDragScrollView>();
    // SettingsCheckbox searches for the toggle first, then for the collider on the toggle's object
    // and the label at or below it. Those parts must therefore be built here and not on the root.
    SceneObject* toggleObject = SceneObject::Create("Toggle", &root);
    // The card is 10 lower than the row's collider; as lists lay out by colliders, this leaves a
    // gap between neighbouring cards.
    AddSprite(*toggleObject, atlas, "Background", Width, RowHeight - 10, CardDepth);
    AddCollider(*toggleObject, Width, RowHeight - 10);
    // The toggle's own collider can receive the touch instead of the row's, so it needs a drag
    // component too; InitComponent connects both.
    toggleObject->AddComponent<ui::UIDragScrollView>();
    auto* toggle = toggleObject->AddComponent<ui::UIToggle>();
    AddClick(*toggleObject, click);
    AddIcon(*toggleObject, atlas, "Box", "check_off");
    toggle->activeSprite = AddIcon(*toggleObject, atlas, "Check", "check_on");
    // The check lies exactly over the box, so it needs a higher depth to cover it when shown.
    toggle->activeSprite->depth = IconDepth + 1;
    AddLabel(*toggleObject, -0.5f * Width + TextLeft);
    root.AddComponent<SettingsCheckbox>();
  });
}

platform::Template SettingsTemplates::MakeSlider() {
  Atlas atlas = LoadAtlas();
  return Inactive("Slider", [atlas](SceneObject& root) {
    AddCollider(root, Width, RowHeight);
    root.AddComponent<ui::UIDragScrollView>();
    AddSprite(*SceneObject::Create("Card", &root), atlas, "Background", Width, RowHeight - 10, CardDepth);
    AddLabel(root, -0.5f * Width + 40.0f);
    SceneObject* track = SceneObject::Create("Track", &root);
    constexpr int TrackWidth = 260;
    // The track's origin is its left end, 300 from the row's right edge; with its length of 260 it
    // stops 40 short of that edge.
    track->SetLocalPosition(Vector3(0.5f * Width - 40.0f - TrackWidth, 0.0f, 0.0f));
    ui::UISprite* fill = AddSprite(*track, atlas, "check_on", TrackWidth, 24, IconDepth);
    // The fill is stretched whole instead of sliced, and its left pivot makes it begin at the
    // track's origin.
    fill->type = ui::UISprite::Type::Simple;
    fill->pivot = ui::UIPivot::Left;
    // A collider is centred on its object, while the track runs to the right from its origin.
    // Moving the centre by 130 makes it cover 0 to 260, and it is as high as the card, not just
    // the bar's 24.
    AddCollider(*track, TrackWidth, RowHeight - 10)->center = Vector3(0.5f * TrackWidth, 0.0f, 0.0f);
    auto* slider = track->AddComponent<ui::UISlider>();
    slider->foregroundWidget = fill;
    SceneObject* thumb = SceneObject::Create("Thumb", track);
    AddSprite(*thumb, atlas, "radio_on", 48, 48, IconDepth + 1)->type = ui::UISprite::Type::Simple;
    slider->thumb = thumb;
    root.AddComponent<SettingsSlider>();
  });
}

platform::Template SettingsTemplates::MakeRadioButton() {
  Atlas atlas = LoadAtlas();
  Clip click = LoadClick();
  return Inactive("RadioButton", [atlas, click](SceneObject& root) {
    // Above the group's card, so that a tap reaches the button.
    auto* touch = root.AddComponent<ui::UIWidget>();
    touch->SetDimensions(Width, RadioButtonHeight);
    touch->depth = TouchDepth;
    AddCollider(root, Width, RadioButtonHeight);
    root.AddComponent<ui::UIDragScrollView>();
    // The name matters: SettingsRadioButtonGroup looks for a sprite object called "Background" to
    // give the first and last buttons their rounded cards. The buttons between them keep this
    // middle sprite.
    AddSprite(*SceneObject::Create("Background", &root), atlas, MiddleBackgroundSprite, Width, RadioButtonHeight,
              CardDepth);
    auto* toggle = root.AddComponent<ui::UIToggle>();
    toggle->startsActive = true;  // the group switches off all but the current value's button
    AddClick(root, click);
    AddIcon(root, atlas, "Off", "radio_off");
    toggle->activeSprite = AddIcon(root, atlas, "On", "radio_on");
    // Both icons share one place, so the "on" icon is raised to cover the "off" one.
    toggle->activeSprite->depth = IconDepth + 1;
    AddLabel(root, -0.5f * Width + TextLeft);
  });
}

platform::Template SettingsTemplates::MakeRadioButtonsGroup() {
  Atlas atlas = LoadAtlas();
  // Made once and captured by value; the group makes its buttons from this copy when it starts.
  platform::Template button = MakeRadioButton();
  return Inactive("RadioButtonsGroup", [atlas, button](SceneObject& root) {
    // The card grows to the buttons (SetSize); the collider follows it, so the list makes room.
    ui::UISprite* card = AddSprite(root, atlas, "Background", Width, RowHeight, 0);
    // Alpha 0 hides the card, as the buttons bring their own. The sprite must stay all the same:
    // SetSize gives it the group's size and the collider takes the size from it.
    card->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    auto* collider = AddCollider(root, Width, RowHeight);
    collider->autoResizeBoxCollider = true;
    root.AddComponent<ui::UIDragScrollView>();
    SceneObject* content = SceneObject::Create("ContentList", &root);
    auto* list = content->AddComponent<UIList>();
    // Sorting by name relies on the number prefixes that the group's Start gives the children.
    list->sorted = true;
    list->RunOnlyOnce = false;
    // Created under the content before any button, so it is child 0: the group names it first and
    // counts its collider in the total height.
    SceneObject* title = SceneObject::Create("Title", content);
    AddCollider(*title, Width, GroupTitleHeight);
    ui::UILabel* label = AddLabel(*title, -0.5f * Width + 40.0f);
    auto* group = root.AddComponent<SettingsRadioButtonGroup>();
    group->RadioButtonTemplate = button;
    group->ContentList = list;
    // Set explicitly, so Start does not have to search for the title's label.
    group->Label = label;
  });
}

platform::Template SettingsTemplates::MakeRedirect() {
  Atlas atlas = LoadAtlas();
  Clip click = LoadClick();
  return Inactive("Redirect", [atlas, click](SceneObject& root) {
    AddSprite(root, atlas, "Background", Width, RowHeight - 10, CardDepth);
    // The collider is on the root because SettingsRedirect adds its navigation button to that same
    // object, which must be the one that takes the tap.
    AddCollider(root, Width, RowHeight);
    AddClick(root, click);
    root.AddComponent<ui::UIDragScrollView>();
    AddLabel(root, -0.5f * Width + 40.0f);
    root.AddComponent<SettingsRedirect>();
  });
}

platform::Template SettingsTemplates::MakeButtonSimple() {
  Atlas atlas = LoadAtlas();
  Clip click = LoadClick();
  return Inactive("ButtonSimple", [atlas, click](SceneObject& root) {
    AddSprite(root, atlas, "Background", Width, RowHeight - 10, CardDepth);
    AddCollider(root, Width, RowHeight);
    AddClick(root, click);
    root.AddComponent<ui::UIDragScrollView>();
    ui::UILabel* label = AddLabel(root, 0.0f);
    label->pivot = ui::UIPivot::Center;
    auto* control = root.AddComponent<SettingsButtonSimple>();
    // The button component shares the root with the collider, and the field gives the list's owner
    // access to its Click.
    control->UiButtonSimple = root.AddComponent<UIButtonSimple>();
  });
}

platform::Template SettingsTemplates::MakeList() {
  Atlas atlas = LoadAtlas();
  // The control templates are made once here and captured by value, so each list built later gives
  // its helper copies of the same set.
  platform::Template title = MakeTitle(), checkbox = MakeCheckbox(), slider = MakeSlider(),
                     group = MakeRadioButtonsGroup(), redirect = MakeRedirect(), button = MakeButtonSimple();
  return Inactive("Settings", [=](SceneObject& root) {
    root.AddComponent<ui::UIPanel>();
    // The page behind the list: half the screen wide, the whole screen high; dragging on it scrolls.
    SceneObject* backgroundObject = SceneObject::Create("Background", &root);
    // The size given here is a starting size, as the stretch below ties it to the screen. Layout
    // reads this widget's width to scale and place the list, so the two must stay connected
    // through helper->Background.
    ui::UISprite* background = AddSprite(*backgroundObject, atlas, "Background", 960, 1200, 0);
    auto* stretch = backgroundObject->AddComponent<ui::UIStretch>();
    stretch->style = ui::UIStretch::Style::Both;
    stretch->relativeSize = platform::Vector2(0.5f, 1.0f);
    backgroundObject->AddComponent<ui::BoxCollider>()->autoResizeBoxCollider = true;
    backgroundObject->AddComponent<ui::UIDragScrollView>();

    SceneObject* view = SceneObject::Create("Scroll View", &root);
    // The scrolled part has a panel of its own, so clipping cuts the rows and not the page behind
    // them. Layout sets the clip region.
    auto* panel = view->AddComponent<ui::UIPanel>();
    panel->clipping = ui::UIClipping::SoftClip;
    panel->depth = 1;
    auto* scrollView = view->AddComponent<ui::UIScrollView>();
    scrollView->movement = ui::UIScrollView::Movement::Vertical;
    SceneObject* listObject = SceneObject::Create("SettingsList", view);
    auto* list = listObject->AddComponent<UIList>();
    // AddControl puts "0.", "1." and so on before the names, and this sort turns them into the
    // order of addition.
    list->sorted = true;
    list->RunOnlyOnce = false;

    // The helper must share the object with the scroll view, which it looks up on its owner. Its
    // Start also searches the siblings for drag components, and so finds the Background made
    // above.
    auto* helper = view->AddComponent<SettingsHelper>();
    helper->SettingsList = listObject;
    helper->ScrollView = scrollView;
    helper->Background = background;
    helper->TitleTemplate = title;
    helper->CheckboxTemplate = checkbox;
    helper->SliderTemplate = slider;
    helper->RadioButtonsGroupTemplate = group;
    helper->RedirectTemplate = redirect;
    helper->ButtonSimpleTemplate = button;
  });
}

}  // namespace dots
