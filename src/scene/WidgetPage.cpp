/*
 * Builds one UI tree in code: an application object at the root, a page panel under it, and on
 * that page a background, four corner buttons and a star progress bar. Sizes and positions come
 * from the screen current at build time, and nothing here recomputes them later, so another screen
 * size or safe area needs a new Build. Click handlers are attached only in live mode and hold Refs
 * to the objects they act on. The caller gets the pieces back in Parts and can drive them itself.
 */
#include "scene/WidgetPage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/Application.h"
#include "layout/NotchLayoutUi.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "layout/UICornerLayout.h"
#include "navigation/PageBase.h"
#include "platform/assets/Texture.h"
#include "platform/core/Screen.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "scene/CornerButton.h"
#include "scene/EntryTemplates.h"
#include "scene/PageBackground.h"
#include "scene/ProgressTemplates.h"
#include "shell/registry/EntryPointSlots.h"
#include "widgets/InputPopUp.h"
#include "widgets/ProgressBar.h"
#include "widgets/TextPopUp.h"
#include "widgets/UIButtonLockable.h"
#include "widgets/UIButtonSimpleBase.h"

namespace dots {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr const char* GameAtlasPath = "UI/Game";
constexpr const char* BackgroundPath = "Images/Backgrounds/meadow_bg_1920x1200";

// Taps on these parts of an open popup close it (the page's back navigation
// does the same once pages exist).
void CloseOnTap(Application& app, PopUpBase& popup, std::initializer_list<platform::Ref<SceneObject>> parts) {
  // The handler can run long after this function has returned, so it keeps a Ref and looks the
  // popup up at each tap. A popup that is gone or already closing is left alone, which makes a
  // second tap harmless.
  platform::Ref<PopUpBase> popupRef(&popup);
  for (const platform::Ref<SceneObject>& part : parts) {
    // A popup may lack one of its parts; such an empty Ref gets no button.
    if (!part) continue;
    UIButtonSimpleBase* button = app.CreateUiButtonSimple(*part.Get());
    button->Click.Add([popupRef](platform::Object*, const platform::EventArgs&) {
      if (PopUpBase* open = popupRef.Get(); open != nullptr && !open->IsClosing()) open->Close();
    });
  }
}
// The screen size at which the progress bar has scale 1.
constexpr Vector2 ReferenceScreen{1920.0f, 1200.0f};
constexpr int ShadeDepth = 50;  // above the page and its popups' panels

// Dark bands where the screen is not safe: what a notch and a home bar cover.
void ShadeUnsafeParts(SceneObject& uiRoot) {
  const platform::Screen& screen = platform::Screen::Current();
  const platform::Rect safe = screen.SafeArea();
  const float w = static_cast<float>(screen.Width());
  const float h = static_cast<float>(screen.Height());
  // Nothing is created when the safe area reaches all four edges.
  if (safe.XMin() <= 0 && safe.YMin() <= 0 && safe.XMax() >= w && safe.YMax() >= h) return;
  SceneObject* shade = SceneObject::Create("Unsafe Area", &uiRoot);
  shade->AddComponent<ui::UIPanel>()->depth = ShadeDepth;
  // One white pixel serves all the bands; each sets its own size and colour.
  auto white = platform::Texture::Create("White", 1, 1);
  // The side bands take the full height and the other two only the safe width, so the translucent
  // bands never overlap and darken a corner twice. On a 2000x1000 screen with 100 unsafe pixels at
  // the left and 40 at the bottom, they are 100x1000 and 1900x40; the other two have no extent and
  // are skipped below.
  white->SetPixel(0, 0, platform::Color::White());
  // Left, right, bottom, top: (x, y, width, height) in screen pixels from the bottom-left.
  const platform::Rect bands[] = {{0, 0, safe.XMin(), h},
                                  {safe.XMax(), 0, w - safe.XMax(), h},
                                  {safe.XMin(), 0, safe.width, safe.YMin()},
                                  {safe.XMin(), safe.YMax(), safe.width, h - safe.YMax()}};
  for (const platform::Rect& band : bands) {
    if (band.width <= 0 || band.height <= 0) continue;
    auto* quad = SceneObject::Create("Band", shade)->AddComponent<ui::UITexture>();
    quad->mainTexture = white;
    // Adding 0.5 before the cast rounds to the nearest pixel; a plain cast would cut 40.7 to 40.
    quad->SetDimensions(static_cast<int>(band.width + 0.5f), static_cast<int>(band.height + 0.5f));
    quad->color = platform::Color(0.1f, 0.08f, 0.16f, 0.78f);
    // The converted centre is set as a local position, so the shade object and its parents must
    // add no offset of their own.
    quad->Owner().SetLocalPosition(ui::UIRoot::ScreenPointToWorld(band.Center()));
  }
}

}  // namespace

WidgetPage::Parts WidgetPage::Build(bool live) {
  Parts parts;
  SceneObject* root = SceneObject::Create("Widget Page");
  parts.root = root;
  auto* app = root->AddComponent<Application>();
  EntryTemplates::Fill(*app);
  parts.entry = app;

  // The entry object's tree is the UI's, so that the overlays it makes (the
  // loading page, popups) are drawn and touched like the page.
  root->AddComponent<ui::UIRoot>();
  root->AddComponent<ui::UICamera>();
  SceneObject* uiRoot = SceneObject::Create("UI Root", root);
  SceneObject* page = SceneObject::Create("Page", uiRoot);
  auto* panel = page->AddComponent<ui::UIPanel>();
  // The start page, so that the back key leaves the app from here too.
  app->StartPage = page->AddComponent<PageBase>();
  parts.page = page;

  PageBackground::Add(*page, *panel, BackgroundPath);

  auto atlas = ui::UIAtlas::Load(GameAtlasPath);
  parts.home = app->CreateUiButtonSimple(*CornerButton::Make(*page, atlas, "home", Position::LeftTop));
  // The cast is not checked at run time: CreateUiButtonLockable has to return a UIButtonLockable.
  // The derived type is needed for UseChildLock and for the Ref in Parts.
  auto* settings = static_cast<UIButtonLockable*>(
      app->CreateUiButtonLockable(*CornerButton::Make(*page, atlas, "settings", Position::RightTop)));
  settings->UseChildLock = true;
  parts.settings = settings;
  parts.previous = app->CreateUiButtonSimple(*CornerButton::Make(*page, atlas, "previous", Position::LeftBottom));
  parts.next = app->CreateUiButtonSimple(*CornerButton::Make(*page, atlas, "next", Position::RightBottom));

  // The bar scales with the screen like the buttons, and fits between the top buttons.
  const platform::Screen& screen = platform::Screen::Current();
  // The smaller ratio wins, so the bar shrinks with the tighter side: 2400x1080 gives min(1.25,
  // 0.9) = 0.9.
  const float k = std::min(screen.Width() / ReferenceScreen.x, screen.Height() / ReferenceScreen.y);
  // The row's width before scaling: with 10 items, (14 + 1) * 72 = 1080.
  const float rowWidth = (ProgressItems * 1.4f + 1.0f) * 72.0f;
  // The row may take at most 60% of the screen width. With 10 items that limit is width / 1800,
  // while k is at most width / 1920, so k decides; with 12 items the limit becomes about width /
  // 2136 and can take over.
  const float fit = std::min(k, 0.6f * static_cast<float>(screen.Width()) / rowWidth);
  // The scale sits on a parent object, leaving the bar's own transform free.
  SceneObject* barFit = SceneObject::Create("Progress Fit", page);
  barFit->SetLocalScale(Vector3(fit, fit, 1.0f));
  auto* bar = SceneObject::Create("Progress Bar", barFit)->AddComponent<ProgressBar>();
  bar->ProgressItemTemplate = ProgressTemplates::MakeStar();
  bar->ProgressSegmentTemplate = ProgressTemplates::MakeSegment();
  bar->ItemsCount = ProgressItems;
  // Below a notch at the top, as the buttons are.
  const float topInset = static_cast<float>(screen.Height()) - screen.SafeArea().YMax();
  // The offset is a fraction of the screen height. A 60 pixel inset on a height of 1200 gives 0.04
  // + 0.05 = 0.09.
  bar->YScreenOffset = 0.04f + std::max(0.0f, topInset) / static_cast<float>(screen.Height());
  // Comes after the templates, the count and the offset, which are its input.
  bar->DrawProgressItems();
  parts.progress = bar;

  // Hung beside the page under the UI root, not inside it, so the bands do not belong to the page
  // object.
  ShadeUnsafeParts(*uiRoot);

  // Without live, the buttons exist but get no Click handlers here.
  if (live) {
    // Both handlers copy the move lambda, so the counter is shared through a pointer; a plain int
    // would give each button its own count. Three taps on next and one on previous give 2, and
    // further taps at 0 or 10 stay there.
    auto step = std::make_shared<int>(0);
    platform::Ref<ProgressBar> barRef(bar);
    auto move = [step, barRef](int by) {
      *step = std::clamp(*step + by, 0, ProgressItems);
      if (ProgressBar* b = barRef.Get()) b->FillProgress(*step, true);
    };
    parts.next->Click.Add([move](platform::Object*, const platform::EventArgs&) { move(1); });
    parts.previous->Click.Add([move](platform::Object*, const platform::EventArgs&) { move(-1); });
    platform::Ref<SceneObject> pageRef(page);
    platform::Ref<Application> appRef(app);
    settings->Click.Add([pageRef, appRef](platform::Object*, const platform::EventArgs&) {
      // Either object may be destroyed before the tap, and both are needed to open the popup.
      if (pageRef == nullptr || appRef == nullptr) return;
      auto* popup =
          SceneObjectExtendetMethods::AddChildByComponent<TextPopUp>(pageRef.Get(), appRef->PopUpTemplate, false);
      if (popup == nullptr) return;
      popup->SetTitle("Grown-ups only");
      popup->SetMessage("You held the button for two seconds: the settings would open here.");
      popup->SetButtonsCount(1, true);
      CloseOnTap(*appRef, *popup, {popup->OkButton, popup->CrossCancel});
    });
    parts.home->Click.Add([pageRef, appRef](platform::Object*, const platform::EventArgs&) {
      if (pageRef == nullptr || appRef == nullptr) return;
      auto* popup =
          SceneObjectExtendetMethods::AddChildByComponent<InputPopUp>(pageRef.Get(), appRef->InputPopUpTemplate, false);
      if (popup == nullptr) return;
      popup->SetPlaceholder("Your name");
      CloseOnTap(*appRef, *popup, {popup->OkButton, popup->CancelButton});
    });
  }
  return parts;
}

}  // namespace dots
