#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Dot.h"
#include "game/ICaptionStrategy.h"
#include "game/TaskModel.h"
#include "input/Pointer.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dots {

namespace ui {
class UITexture;
}

class DispatcherTimer;
class Storyboard;

// Runs one puzzle: loads its background and hidden picture, lays out the dots
// from a random start in a random direction, connects them as the pointer
// reaches them, and after the last one reveals the picture and says its name.
class GameTaskDrawer : public platform::Component {
 public:
  static constexpr std::int32_t CorrectSoundsCount = 26;
  static constexpr float NearMargin = 30.0f;  // units of the dots' parent around a dot's box

  platform::Ref<ui::UITexture> BackTexture;
  platform::Ref<ui::UITexture> PictureTexture;  // alpha 0 until the final animation
  platform::Template DotTemplate;
  std::function<void()> OnDotClick;        // at every connected dot
  std::function<void()> OnPuzzleComplete;  // once the picture is shown and its name spoken
  bool PuzzleInProcess = false;
  std::int32_t IndexOfLastClickedDot = 0;
  std::vector<platform::Ref<Dot>> PointsList;  // in connection order

  GameTaskDrawer();

  std::int32_t IndexOfNextDot() const { return IndexOfLastClickedDot + 1; }
  const std::optional<TaskModel>& CurrentTask() const { return _taskModel; }
  bool PuzzleDone() const { return _puzzleDone; }

  void InitWithTaskModel(const TaskModel& model, std::shared_ptr<ICaptionStrategy> strategy);
  void DrawTask(const std::string& category);
  // One pointer of this frame; `onTargetStatusAction` runs after each dot it connects.
  void PointerManipulationHandler(const Pointer& pointer, const std::function<void()>& onTargetStatusAction);
  void Clear();
  void UnloadTask();

  // The pointer (screen pixels, bottom-left origin) in the dots' parent's units.
  platform::Vector3 TouchPoint(const platform::Vector3& screenPosition) const;
  static bool IsNear(const Dot& dot, const platform::Vector3& point, float margin);

 private:
  void LayoutDots(ui::UITexture& picture);
  void RemoveDots();
  void DotTargetClick(Dot& dot);
  void RunFinalAnimation();
  void OnFinalAnimationCompleted();
  void VoicePuzzleName(std::function<void()> callback);
  std::string PuzzleNameSound() const;
  void PlayDeferred(const std::string& name, int milliseconds);

  std::optional<TaskModel> _taskModel;
  platform::Ref<Dot> _sourceDot;
  platform::Ref<Storyboard> _finalStoryboard;
  platform::Random _random;
  std::shared_ptr<ICaptionStrategy> _dotsCaptionStrategy;
  bool _puzzleDone = false;
  platform::Ref<DispatcherTimer> _soundPlayTimer;
  platform::Ref<DispatcherTimer> _finalDelayTimer;
};

}  // namespace dots
