#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"

namespace dots {

class CategoriesMenuPage;
struct CategoryModel;
class ConnectDotsPage;
class MenuPage;
class PageBase;
class StripManager;

// A virtual finger that plays like a child, through the real pages: from the
// menu it taps the play button and a category's icon (swiping the strip when
// the icon is off screen), solves the puzzle at a child's pace (down on the
// first dot, a drag from dot to dot, up after the last), waits for it to
// finish and logs it, taps next, and at a category's last puzzle pulls down
// the ribbon and taps the next category's icon. A popup in the way is closed
// with the back key. After Count puzzles (0: every puzzle once) it quits the
// app, with ExitStatus::Unfinished when any of them did not finish.
class Autoplay : public platform::Component {
 public:
  static constexpr double LookSeconds = 0.6;        // before the first touch
  static constexpr double SecondsPerSegment = 0.4;  // the drag from one dot to the next
  static constexpr double PauseAtDotSeconds = 0.1;
  static constexpr double GiveUpSeconds = 20.0;  // after the finger is lifted
  static constexpr double TapSeconds = 0.1;
  static constexpr double PageWaitSeconds = 10.0;  // for a page to appear after a tap

  int Count = 0;
  platform::Ref<MenuPage> Menu;
  platform::Ref<platform::SceneObject> PlayButton;
  platform::Ref<CategoriesMenuPage> Categories;
  platform::Ref<ConnectDotsPage> Puzzle;

 protected:
  void Start() override;

 private:
  platform::Routine Play();
  platform::Routine Tap(platform::Vector2 point);
  platform::Routine PressBack();
  platform::Routine Drag(platform::Vector2 from, platform::Vector2 to, double seconds);
  platform::Routine ClosePopUps();
  platform::Routine WaitShown(const PageBase* page);
  // Brings the category's icon on screen by swiping the strip, then taps it.
  platform::Routine TapCategory(StripManager* strip, const std::shared_ptr<CategoryModel>& category);
  platform::Routine OpenNextCategory();
  // The puzzle page shows the next puzzle (the next button), or the next category's first (the ribbon).
  platform::Routine GoOn();

  bool _completed = false;  // the puzzle being played has reported completion
  bool _failed = false;     // a page did not appear or a button could not be reached
};

}  // namespace dots
