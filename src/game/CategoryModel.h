#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dots {

// One category object of the catalogue, in file order.
struct CategoryModel {
  explicit CategoryModel(std::string internalName) : InternalName(std::move(internalName)) {}

  // Every category of the catalogue; read once, on first use, and kept for
  // the run (an engine teardown forgets it).
  static const std::vector<std::shared_ptr<CategoryModel>>& Categories();

  std::string InternalName;
};

}  // namespace dots
