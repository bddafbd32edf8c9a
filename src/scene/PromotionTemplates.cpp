/*
 * Makes two promotion popups and the more-games canvas, and hands their templates to the entry
 * object. The popups are looks filled in here and built by PopUpTemplates, while the canvas is put
 * together piece by piece. Its builder runs for each copy: it loads the sprites, places the fixed
 * parts and gives the view a row template for its list. Rows and the host button share one
 * pattern, an item component with a held button whose click goes to that item.
 */
#include "scene/PromotionTemplates.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "navigation/NavigationControllerBase.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasButton.h"
#include "platform/ui/CanvasImage.h"
#include "platform/ui/CanvasRect.h"
#include "platform/ui/CanvasText.h"
#include "platform/ui/EventSystem.h"
#include "promotion/UIButtonLockableCanvas.h"
#include "promotion/UIMoreGames.h"
#include "promotion/UIMoreGamesItem.h"
#include "resources/ResourcesLoaderBase.h"
#include "scene/PopUpTemplates.h"
#include "shell/EntryPointBase.h"

namespace dots {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

namespace {

constexpr Color Ink{45.0f / 255, 42.0f / 255, 62.0f / 255};
constexpr Color Sky{0.86f, 0.95f, 0.99f};
constexpr Color Card{1.0f, 1.0f, 1.0f};
constexpr Color Violet{0.56f, 0.44f, 0.88f};
constexpr int CanvasOrder = 10;  // above the pages' canvases, if any

// The layout, in canvas units of a screen 1200 units high.
constexpr Vector2 CellSize{320.0f, 300.0f};
// Smaller than a cell by 320 - 280 = 40 units across and 300 - 280 = 20 down, which leaves the
// gaps between neighbours.
constexpr Vector2 RowSize{280.0f, 280.0f};
constexpr float IconSize = 190.0f;
constexpr int Columns = 4;
constexpr float HostButtonWidth = 1200.0f;

// The loader is looked up at each call, so a view uses the one in place when its copy is built.
// Without a loader the sprites come straight from the resource store.
std::vector<std::shared_ptr<platform::Sprite>> LoadSprites(const char* path) {
  ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
  if (loader == nullptr) return platform::ResourceStore::Current().LoadSprites(path);
  return loader->ExtractSprites(path, loader->Load<platform::Texture>(path));
}

// Returns the first sprite of that name, skipping null entries, or null when none matches; callers
// pass that null on as the image's sprite.
std::shared_ptr<platform::Sprite> Named(const std::vector<std::shared_ptr<platform::Sprite>>& sprites,
                                        const char* name) {
  for (const auto& sprite : sprites) {
    if (sprite != nullptr && sprite->Name() == name) return sprite;
  }
  return nullptr;
}

ui::CanvasRect* Place(SceneObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rect = object.AddComponent<ui::CanvasRect>();
  // Both anchors are the same point, so sizeDelta is the plain size and does not stretch with the
  // parent. With anchor and pivot at {0.5, 1} and position {0, -40}, the top edge lies 40 units
  // below the parent's top.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

ui::CanvasText* AddText(SceneObject& object, const std::string& text, int size, ui::CanvasText::Alignment alignment,
                        Color color = Ink) {
  auto* label = object.AddComponent<ui::CanvasText>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->color = color;
  return label;
}

// The big seconds-left figure over a held button.
ui::CanvasText* AddCountdown(SceneObject& button, Vector2 size) {
  SceneObject* object = SceneObject::Create("Countdown", &button);
  Place(*object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, size);
  // Empty at first; the held button gets this label as its Countdown.
  return AddText(*object, "", 120, ui::CanvasText::Alignment::MiddleCenter, Color::White());
}

// A held button that opens its row's store page.
void MakeStoreButton(SceneObject& row, UIMoreGamesItem& item, ui::CanvasText* countdown) {
  auto* button = row.AddComponent<UIButtonLockableCanvas>();
  button->UseChildLock = true;  // it leaves the game: grown-ups only
  button->Countdown = countdown;
  // The handler keeps a Ref and checks it at each click, so a click after the item is gone does
  // nothing.
  platform::Ref<UIMoreGamesItem> target(&item);
  button->Click.Add([target](platform::Object*, const platform::EventArgs&) {
    if (UIMoreGamesItem* link = target.Get()) link->GoToStore();
  });
}

platform::Template MakeRow(std::shared_ptr<platform::Sprite> card) {
  return platform::Template("MoreGamesItem", [card](SceneObject& root) {
    root.SetActive(false);
    // Position zero is only a start at the list's top left corner; the row's real place is not set
    // here.
    Place(root, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, RowSize);
    auto* face = root.AddComponent<ui::CanvasImage>();
    face->sprite = card;
    face->color = Card;

    SceneObject* iconObject = SceneObject::Create("Icon", &root);
    Place(*iconObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {IconSize, IconSize});
    auto* icon = iconObject->AddComponent<ui::CanvasImage>();
    icon->raycastTarget = false;  // the row takes the finger

    SceneObject* labelObject = SceneObject::Create("Label", &root);
    // Seen from the top of the 280-unit row, the icon spans 20 to 210 and the label 212 to 268, so
    // they do not overlap.
    Place(*labelObject, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {RowSize.x - 20.0f, 56.0f});
    ui::CanvasText* label = AddText(*labelObject, "", 40, ui::CanvasText::Alignment::MiddleCenter);

    auto* item = root.AddComponent<UIMoreGamesItem>();
    item->Icon = icon;
    item->Label = label;
    // The item must exist by now, as the click handler refers to it. The countdown is created
    // after icon and label, which puts it over them.
    MakeStoreButton(root, *item, AddCountdown(root, {IconSize, IconSize}));
    root.SetActive(true);
  });
}

}  // namespace

// Only templates are made here, no views. PuzzleScene calls this while the entry object is still
// inactive, so the fields are set before it wakes.
void PromotionTemplates::Fill(EntryPointBase& entry) {
  entry.VanteloPopUpTemplate = MakeVanteloBanner();
  entry.RateUsTemplate = MakeRateUs();
  entry.MoreGamesTemplate = MakeMoreGames();
}

platform::Template PromotionTemplates::MakeVanteloBanner() {
  PopUpTemplates::SimpleImageLook look;
  look.name = "VanteloBanner";
  look.picturePath = VanteloPicture;
  look.laterButton = false;
  look.crossButton = false;
  return PopUpTemplates::MakeSimpleImage(look);
}

platform::Template PromotionTemplates::MakeRateUs() {
  PopUpTemplates::SimpleImageLook look;
  look.name = "RateUs";
  look.picturePath = RateUsPicture;
  // Unlike the banner, this leaves laterButton at the look's default.
  look.crossButton = false;
  return PopUpTemplates::MakeSimpleImage(look);
}

platform::Template PromotionTemplates::MakeMoreGames() {
  return platform::Template("MoreGames", [](SceneObject& root) {
    root.SetActive(false);  // wakes up complete
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->sortingOrder = CanvasOrder;
    auto* view = root.AddComponent<UIMoreGames>();
    view->Columns = Columns;
    view->CellSize = CellSize;
    view->Icons = LoadSprites(IconsAtlas);
    // Needed only while building: the back arrow and the row's frame are picked from these two
    // lists, and the images hold their own shared pointers.
    const std::vector<std::shared_ptr<platform::Sprite>> game = LoadSprites(GameAtlas);
    const std::vector<std::shared_ptr<platform::Sprite>> popup = LoadSprites("UI/PopUp");

    SceneObject* background = SceneObject::Create("Background", &root);
    background->AddComponent<ui::CanvasRect>()->FillParent();
    background->AddComponent<ui::CanvasImage>()->color = Sky;

    SceneObject* title = SceneObject::Create("Title", &root);
    // Heights from the top run without overlap: title 40 to 150, hint 150 to 210, list 230 to 830.
    // On a 1200-unit screen the host button starts at 1200 - 50 - 260 = 890.
    Place(*title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {1200.0f, 110.0f});
    AddText(*title, "More games", 80, ui::CanvasText::Alignment::MiddleCenter);
    SceneObject* hint = SceneObject::Create("Hint", &root);
    Place(*hint, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f}, {1400.0f, 60.0f});
    AddText(*hint, "Grown-ups: hold a game for two seconds to see it in the store", 36,
            ui::CanvasText::Alignment::MiddleCenter);

    // Back within the game: no hold needed.
    SceneObject* back = SceneObject::Create("Back", &root);
    Place(*back, {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -30.0f}, {140.0f, 140.0f});
    back->AddComponent<ui::CanvasImage>()->sprite = Named(game, "previous");
    back->AddComponent<ui::CanvasButton>()->onClick.Add([] {
      // Looked up at click time, so the view can be built before a controller exists; without one
      // the click does nothing.
      if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) {
        controller->GoBack(std::any(), NavigationControllerBase::LoadPage::LoadingPage);
      }
    });

    SceneObject* items = SceneObject::Create("ItemsList", &root);
    // The last column needs no gap after it, so the width is 320 * 4 - 40 = 1240, the same as four
    // rows of 280 with three gaps of 40. The height gives room for two lines of cells.
    Place(*items, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -230.0f},
          {CellSize.x * Columns - (CellSize.x - RowSize.x), CellSize.y * 2.0f});
    view->ItemsList = items;
    // The frame is found once per view and shared by the rows made from this template.
    view->ItemTemplate = MakeRow(Named(popup, "frame"));

    // The host app's own button, shown once the catalogue has the app for this build.
    SceneObject* host = SceneObject::Create("VanteloButton", &root);
    Place(*host, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {HostButtonWidth, 260.0f});
    host->AddComponent<ui::CanvasImage>()->color = Violet;
    SceneObject* hostIcon = SceneObject::Create("Icon", host);
    Place(*hostIcon, {0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, 0.0f}, {IconSize, IconSize});
    auto* hostImage = hostIcon->AddComponent<ui::CanvasImage>();
    hostImage->raycastTarget = false;
    SceneObject* hostLabel = SceneObject::Create("Label", host);
    // The label starts at 190 + 80 = 270, which is 40 past the icon's right edge, and is 1200 -
    // 190 - 120 = 890 wide. It ends at 1160, leaving 40 at the right.
    Place(*hostLabel, {0.0f, 0.5f}, {0.0f, 0.5f}, {IconSize + 80.0f, 0.0f},
          {HostButtonWidth - IconSize - 120.0f, 200.0f});
    auto* hostText = AddText(*hostLabel, "", 48, ui::CanvasText::Alignment::MiddleLeft, Color::White());
    auto* hostItem = host->AddComponent<UIMoreGamesItem>();
    hostItem->Icon = hostImage;
    hostItem->Label = hostText;
    // The countdown hangs on the icon here, not on the whole button, so the figure does not cover
    // the label.
    MakeStoreButton(*host, *hostItem, AddCountdown(*hostIcon, {IconSize, IconSize}));
    view->VanteloButton = hostItem;
    // Switched off on its own, so it stays hidden when the root is activated below.
    host->SetActive(false);

    SceneObject* events = SceneObject::Create("EventSystem", &root);
    events->AddComponent<ui::EventSystem>();
    // Kept off so that it does not compete with an event system the scene already has; the view
    // holds it in reserve.
    events->SetActive(false);
    view->ReserveEventSystem = events;
    // Last, once the view's fields are all assigned, because activation wakes the components.
    root.SetActive(true);
  });
}

}  // namespace dots
