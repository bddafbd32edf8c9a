// libFuzzer target: any text read as the app catalogue must give a catalogue,
// a smaller one or a logged refusal, never a crash, an overrun or a hang; it
// stays within the reader's limits, and no lookup ever hands on an id that is
// not a store package id (ids go into store addresses).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/host/HostActivity.h"
#include "platform/log/Log.h"
#include "promotion/catalogue/AppData.h"

namespace {

using dots::AppBuildData;
using dots::AppData;

void CheckId(const std::string& id) {
  if (!id.empty() && !dots::platform::HostActivity::IsPackageId(id)) __builtin_trap();
}

void CheckBuild(const AppBuildData& build) {
  CheckId(build.Id);
  CheckId(build.RedirectId);
  for (const auto* list : {&build.RelatedApps, &build.OtherApps, &build.Promo, &build.Languages}) {
    if (list->size() > AppData::MaxListLength) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dots::platform::Log::SetStandardErrorEnabled(false);  // one error per damaged part would drown the fuzzer
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AppData::AllAppsData.clear();
  dots::BuildsRelation::AllBuilds.clear();
  AppData::ReadFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  if (AppData::AllAppsData.size() > AppData::MaxApps) __builtin_trap();
  for (const AppData& app : AppData::AllAppsData) {
    CheckBuild(app.DefaultData);
    for (const auto& [name, build] : app.StoreDatas) CheckBuild(build);
  }
  // An empty catalogue would be looked for in the engine's resources, which a fuzzer has none of.
  if (AppData::AllAppsData.empty()) return 0;

  const AppData::AppList related = [](const AppBuildData& d) -> const std::vector<std::string>& {
    return d.RelatedApps;
  };
  const AppData::AppList other = [](const AppBuildData& d) -> const std::vector<std::string>& { return d.OtherApps; };
  std::vector<std::string> stores{""};
  for (const auto& [name, relation] : dots::BuildsRelation::AllBuilds) {
    if (stores.size() == 4) break;
    stores.push_back(name);
  }
  for (std::size_t i = 0; i < AppData::AllAppsData.size() && i < 4; ++i) {
    const std::string shortName = AppData::AllAppsData[i].ShortName;
    for (const std::string& store : stores) {
      for (const auto* list : {&related, &other}) {
        if (auto apps = AppData::GetApps(shortName, store, *list)) {
          for (const AppBuildData& app : *apps) {
            if (!dots::platform::HostActivity::IsPackageId(app.Id) || app.Name.empty() || app.Icon.empty()) {
              __builtin_trap();
            }
          }
        }
      }
      CheckId(AppData::GetIdOrRedirectId(shortName, store));
    }
  }
  return 0;
}
