#pragma once

#include <string>
#include <vector>

namespace dots {

// One app in one store build, or its values for every store (the catalogue's
// "default" object). Every field may be empty: a missing key leaves it so.
struct AppBuildData {
  std::string Id;                        // store package id ("id")
  std::string Name;                      // display name ("name")
  std::string Icon;                      // sprite name of its icon ("icon")
  std::string RedirectId;                // package id used instead of Id when set ("redirectId")
  std::vector<std::string> RelatedApps;  // short names ("relatedApps")
  std::vector<std::string> OtherApps;    // short names ("otherApps")
  std::vector<std::string> Promo;        // short names of apps to promote ("promo")
  std::vector<std::string> Languages;    // language codes of the build ("languages")
};

}  // namespace dots
