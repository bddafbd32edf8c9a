/*
 * Fills a canvas with a grid of other apps and switches it on and off together with a reserve
 * event system. Init sets up the host app's button, then hands the related and the other apps to
 * AddItem with a running index that starts at 1 and decides each row's name and cell. FitToScreen
 * scales the canvas by screen height.
 */
#include "promotion/UIMoreGames.h"

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRect.h"
#include "platform/ui/EventSystem.h"
#include "promotion/catalogue/AppData.h"

namespace dots {

void UIMoreGames::Init(bool /*showVantelo*/) {
  // A catalogue that gives no list counts as an empty one, so the loops below need no further
  // test.
  const std::vector<AppBuildData> related = AppData::GetRelatedApps().value_or(std::vector<AppBuildData>());
  const std::vector<AppBuildData> other = AppData::GetOtherApps().value_or(std::vector<AppBuildData>());

  const std::vector<AppBuildData> host = VanteloEntry();
  if (UIMoreGamesItem* button = VanteloButton.Get(); button != nullptr && !host.empty()) {
    platform::Log::Info("Showing vantelo");
    button->SetIcon(host.front().Icon);
    button->SetLabel(VanteloBlock);
    button->SetLink(host.front().Id);
    button->Owner().SetActive(true);
  }

  int index = 0;
  for (std::size_t i = 0; i < related.size(); ++i) {
    index += 1;
    AddItem(index, related[i], i + 1 == related.size());
  }
  // With 3 related apps they take 1 to 3, 4 stays free and the first other app gets 5.
  index += 1;  // this index stays free between the groups
  for (std::size_t i = 0; i < other.size(); ++i) {
    index += 1;
    AddItem(index, other[i], i + 1 == other.size());
  }
}

void UIMoreGames::AddItem(int itemIndex, const AppBuildData& app, bool /*isLast*/) {
  if (itemIndex > MaxItems) {
    // More apps than cells: a damaged catalogue must not fill the screen with rows.
    if (itemIndex == MaxItems + 1) {
      platform::Log::Warning("More games: only the first " + std::to_string(MaxItems) + " places are shown");
    }
    return;
  }
  platform::SceneObject* row = SceneObjectExtendetMethods::AddChild(ItemsList.Get(), ItemTemplate, false);
  if (row == nullptr) {
    platform::Log::Error("More games: no ItemsList or ItemTemplate; the app \"" + app.Name + "\" is not shown");
    return;
  }
  row->SetName("Item " + std::to_string(itemIndex));
  if (auto* rect = row->GetComponent<ui::CanvasRect>()) {
    const int cell = itemIndex - 1;
    // Guards the modulo and the division below against a column count of zero or less.
    const int columns = Columns > 0 ? Columns : 1;
    rect->anchorMin = rect->anchorMax = platform::Vector2(0.0f, 1.0f);
    rect->pivot = platform::Vector2(0.0f, 1.0f);
    // The row hangs from the top left corner, so y goes negative downwards. Item 5 with 3 columns
    // is cell 4: column 1, row 1, placed at (CellSize.x, -CellSize.y).
    rect->anchoredPosition = platform::Vector2(static_cast<float>(cell % columns) * CellSize.x,
                                               -static_cast<float>(cell / columns) * CellSize.y);
  }
  if (auto* item = row->GetComponent<UIMoreGamesItem>()) {
    item->SetIcon(app.Icon);
    item->SetLabel(app.Name);
    item->SetLink(app.Id);
  }
}

void UIMoreGames::EnableForCustomLoading() {
  Owner().SetActive(true);
  if (platform::SceneObject* reserve = ReserveEventSystem.Get()) {
    // The reserve steps in only when no event system is current, so that two do not handle the
    // same input.
    if (ui::EventSystem::current == nullptr) reserve->SetActive(true);
  }
}

void UIMoreGames::DisableForCustomLoading() {
  if (platform::SceneObject* reserve = ReserveEventSystem.Get()) reserve->SetActive(false);
  Owner().SetActive(false);
}

void UIMoreGames::FitToScreen() {
  auto* canvas = Owner().GetComponent<ui::Canvas>();
  const int height = platform::Screen::Current().Height();
  if (canvas != nullptr && height > 0 && ReferenceHeight > 0) {
    // A screen twice as high as ReferenceHeight gives a factor of 2; width plays no part.
    canvas->scaleFactor = static_cast<float>(height) / ReferenceHeight;
  }
}

}  // namespace dots
