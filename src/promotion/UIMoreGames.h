#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "promotion/UIMoreGamesBase.h"
#include "promotion/UIMoreGamesItem.h"

namespace dots {

// The more-games view on the canvas UI: app rows in a grid under ItemsList,
// row N in cell N - 1 counted left to right, top to bottom (so the index
// left free between the related and the other apps is an empty cell), and
// the host app's own button. Its Canvas is scaled so that the layout, made
// for a screen ReferenceHeight pixels high, fills any screen. It brings an
// event system of its own (ReserveEventSystem) for scenes that have none.
// AddHeader and AddEmptySpace draw nothing here.
class UIMoreGames : public UIMoreGamesBase {
 public:
  static constexpr int MaxItems = 24;  // the grid's cells on the reference screen

  platform::Ref<platform::SceneObject> ItemsList;
  std::vector<std::shared_ptr<platform::Sprite>> Icons;
  platform::Ref<UIMoreGamesItem> VanteloButton;
  platform::Ref<platform::SceneObject> ReserveEventSystem;
  int Columns = 4;
  platform::Vector2 CellSize{320.0f, 300.0f};
  float ReferenceHeight = 1200.0f;

  using UIMoreGamesBase::Init;
  void Init(bool showVantelo) override;
  void AddItem(int itemIndex, const AppBuildData& app, bool isLast) override;
  void AddHeader(const std::string& /*text*/, int /*itemIndex*/) override {}
  void AddEmptySpace() override {}

  void EnableForCustomLoading();
  void DisableForCustomLoading();

 protected:
  void Awake() override { FitToScreen(); }
  void Update() override { FitToScreen(); }

 private:
  void FitToScreen();
};

}  // namespace dots
