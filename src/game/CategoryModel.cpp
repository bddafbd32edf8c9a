/*
 * Builds the shared category list from the puzzle catalogue on first request, in the catalogue's
 * order, and returns a reference that stays valid until an engine reset empties the cache.
 */
#include "game/CategoryModel.h"

#include "game/PuzzleCatalogue.h"
#include "platform/engine/Engine.h"

namespace dots {

namespace {

std::optional<std::vector<std::shared_ptr<CategoryModel>>>& Cache() {
  static std::optional<std::vector<std::shared_ptr<CategoryModel>>> categories;
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { categories.reset(); }), true);
  (void)resetWithEngine;
  return categories;
}

}  // namespace

const std::vector<std::shared_ptr<CategoryModel>>& CategoryModel::Categories() {
  auto& cache = Cache();
  if (!cache) {
    // Created before loading, so a failed load leaves an empty list that is kept and not retried.
    cache.emplace();
    if (const auto root = PuzzleCatalogue::Load(PuzzleCatalogue::MainPath)) {
      for (const auto& category : PuzzleCatalogue::Categories(*root, PuzzleCatalogue::MainPath)) {
        cache->push_back(std::make_shared<CategoryModel>(category.name));
      }
    }
  }
  return *cache;
}

}  // namespace dots
