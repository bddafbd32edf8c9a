#pragma once

#include <memory>
#include <string_view>

#include "platform/animator/AnimationClip.h"
#include "platform/animator/AnimatorController.h"

namespace dots {

// Reads animation clips and controllers (platform/animator's data form) from
// the resources, through the resource loader when there is one.
class AnimatorAssets {
 public:
  // None, with one error, when the file is missing, not JSON or not a clip.
  static std::shared_ptr<const platform::AnimationClip> LoadClip(std::string_view path);
  // None, with one error, when the controller cannot be had; its states'
  // clips are read from their paths, each file once.
  static std::shared_ptr<const platform::AnimatorController> LoadController(std::string_view path);
};

}  // namespace dots
