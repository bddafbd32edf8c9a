/*
 * Builds the category menu's page under the given root and wires its controller to the parts it
 * needs. Build makes a panel with a background picture, hangs the icon strip on that picture, and
 * registers a layout callback that fits the strip to the picture's current scale. It then hands
 * the strip, the icon template and the puzzle page to the menu component, which is returned.
 */
#include "scene/CategoriesPageBuilder.h"

#include <algorithm>

#include "game/CategoriesMenuPage.h"
#include "game/ConnectDotsPage.h"
#include "layout/Scaler.h"
#include "layout/StripManager.h"
#include "navigation/UIButtonGoBack.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "scene/CategoryStrip.h"
#include "scene/CornerButton.h"
#include "scene/PageBackground.h"
#include "scene/ScreenLayout.h"

namespace dots {

using platform::SceneObject;

CategoriesMenuPage* CategoriesPageBuilder::Build(SceneObject& root, ConnectDotsPage& gamePage,
                                                 const std::shared_ptr<ui::UIAtlas>& atlas) {
  SceneObject* page = SceneObject::Create("Categories Page", &root);
  auto* view = page->AddComponent<ui::UIPanel>();
  ui::UITexture* background = PageBackground::Add(*page, *view, BackgroundPath);

  // The strip lies on the picture and scales with it; it spans what of the picture the window shows.
  StripManager* strip = CategoryStrip::Build(background->Owner());
  strip->Owner().SetActive(true);
  platform::Ref<ui::UITexture> backgroundRef(background);
  platform::Ref<StripManager> stripRef(strip);
  // The callback holds Refs instead of raw pointers and leaves at once when the picture or the
  // strip is gone.
  background->Owner().AddComponent<ScreenLayout>()->Layout = [backgroundRef, stripRef](float width, float) {
    ui::UITexture* picture = backgroundRef.Get();
    StripManager* row = stripRef.Get();
    if (picture == nullptr || row == nullptr) return;
    if (auto* cover = picture->Owner().GetComponent<Scaler>()) cover->Scale();
    // Read after the Scaler has run, so that the strip works with the current scale; the floor
    // keeps the division below away from zero.
    const float scale = std::max(picture->Owner().LocalScale().x, 0.0001f);
    row->ScaleCoeffForDrag = scale;
    row->FitScreen();
    // Dividing by the scale turns the window's half width into the strip's units: at width 1920
    // and scale 0.8 it is 1200, which puts the springs at -960 and 960.
    CategoryStrip::PlaceSprings(*row, width * 0.5f / scale, SpringInset);
  };

  auto* menu = page->AddComponent<CategoriesMenuPage>();
  menu->GamePage = &gamePage;
  menu->StripManager = strip;
  menu->UICategoryTemplate = CategoryStrip::IconTemplate(atlas, {IconSize, IconSize});
  menu->TextureBackground = &background->Owner();
  menu->StripBaseDepthWidget = background;
  menu->PathForImages = CategoryStrip::IconFolder;
  menu->ColliderExtensionForItem = CategoryStrip::ColliderExtensionPercent;

  CornerButton::Make(*page, atlas, "home", Position::LeftTop)->AddComponent<UIButtonGoBack>();
  return menu;
}

}  // namespace dots
