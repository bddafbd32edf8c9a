#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "promotion/catalogue/AppBuildData.h"

namespace dots {

// The more-games view apart from its drawing: it lists this app's related
// apps, then its other apps, from the app catalogue for this build's store,
// and can add a block that promotes the host learning app.
class UIMoreGamesBase : public platform::Component {
 public:
  std::string RelatedApplications = "Related applications";
  std::string OtherApplications = "Other applications";
  std::string VanteloBlock = "Vantelo: learning games for kids";
  // The host app's short name in the catalogue.
  std::string VanteloApp = "vantelo";
  platform::Template HeaderTemplate;
  platform::Template ItemTemplate;

  virtual void AddItem(int itemIndex, const AppBuildData& app, bool isLast) = 0;
  virtual void AddHeader(const std::string& text, int itemIndex) = 0;
  virtual void AddEmptySpace() = 0;
  virtual void Init(bool showVantelo) = 0;

  void Init() { Init(false); }
  // For views with headers: the host app's header and row when the catalogue
  // has it for this build; returns the index after them (itemIndex unchanged without it).
  int ShowVanteloBlock(int itemIndex);

 protected:
  UIMoreGamesBase() = default;

  // The host app as this build's store shows it; empty when the catalogue lacks it.
  std::vector<AppBuildData> VanteloEntry() const;
};

}  // namespace dots
