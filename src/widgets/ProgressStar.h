#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/UISprite.h"
#include "widgets/ProgressItemBase.h"
#include "widgets/ZoomInOutAnimator.h"

namespace dots {

// A star drawn as two sprites: Background, the unlit star ("unmarkedStar",
// or "unmarkedStar_last" for the last one), and Foreground, the lit star
// ("markedStar", or "markedStar_last" when the atlas has it). A newly
// reached star pops (the ZoomInOutAnimator below it, found when the star is
// created) and plays AppearingSound through the sound player.
class ProgressStar : public ProgressItemBase {
 public:
  static constexpr std::string_view UnmarkedSprite = "unmarkedStar";
  static constexpr std::string_view UnmarkedLastSprite = "unmarkedStar_last";
  static constexpr std::string_view MarkedSprite = "markedStar";
  static constexpr std::string_view MarkedLastSprite = "markedStar_last";

  platform::Ref<ui::UISprite> Background;
  platform::Ref<ui::UISprite> Foreground;
  // A sound name under the sound player's folder; empty: silent.
  std::string AppearingSound;

  // Background at depth, Foreground at depth + 3.
  void SetDepth(int depth);

  void SetFill() override;
  void AnimateFill() override;
  void SetEmpty() override;
  int GetWidth() const override;
  int GetHeight() const override;
  void SetIsLast(bool isLast) override;

  bool IsLit() const;
  ZoomInOutAnimator* Animator() const { return _animator.Get(); }

 protected:
  void Awake() override;

 private:
  platform::Ref<ZoomInOutAnimator> _animator;
};

}  // namespace dots
