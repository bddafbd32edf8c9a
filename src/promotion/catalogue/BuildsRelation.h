#pragma once

#include <map>
#include <string>

namespace dots {

// How one store's builds pair up: its full build and its free build (either
// may be missing), read from the catalogue's "buldsRelations".
struct BuildsRelation {
  std::string Full;
  std::string Free;
  std::string Platform;
  std::string StoreName;

  // Build name -> its store's relation; a relation with both builds is
  // entered under both. Filled by AppData's reading, emptied with the engine.
  static std::map<std::string, BuildsRelation, std::less<>> AllBuilds;
};

}  // namespace dots
