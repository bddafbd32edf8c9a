/*
 * Looks the host app up in the catalogue through AppData::GetApps and, when it is found, lays out
 * its block with the AddHeader, AddItem and AddEmptySpace that a concrete view supplies.
 */
#include "promotion/UIMoreGamesBase.h"

#include "promotion/catalogue/AppData.h"
#include "shell/EntryPointBase.h"

namespace dots {

std::vector<AppBuildData> UIMoreGamesBase::VanteloEntry() const {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  if (entry == nullptr) return {};
  const std::vector<std::string> hostOnly{VanteloApp};
  auto found =
      AppData::GetApps(entry->ShortName, entry->BuildName,
                       [&hostOnly](const AppBuildData&) -> const std::vector<std::string>& { return hostOnly; });
  return found ? std::move(*found) : std::vector<AppBuildData>();
}

int UIMoreGamesBase::ShowVanteloBlock(int itemIndex) {
  const std::vector<AppBuildData> host = VanteloEntry();
  if (host.empty()) return itemIndex;
  AddHeader(VanteloBlock, itemIndex);
  AddItem(itemIndex + 1, host.front(), true);
  AddEmptySpace();
  // The header takes itemIndex and the row itemIndex + 1, so a block begun at 5 returns 7; the
  // empty space uses no index.
  return itemIndex + 2;
}

}  // namespace dots
