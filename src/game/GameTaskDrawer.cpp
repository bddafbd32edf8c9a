/*
 * Drives a puzzle from setup to its spoken name. InitWithTaskModel must come before DrawTask,
 * which loads the textures and fills PointsList in connection order; PointerManipulationHandler
 * then passes touched targets to DotTargetClick, which moves the statuses along that list. The
 * last dot starts a chain: a pause timer, RunFinalAnimation, OnFinalAnimationCompleted and, if
 * titles are spoken, VoicePuzzleName. The pending steps are held in _finalDelayTimer,
 * _finalStoryboard and _soundPlayTimer, so Clear can cut the chain at any of them.
 */
#include "game/GameTaskDrawer.h"

#include "animation/DoubleAnimation.h"
#include "animation/Storyboard.h"
#include "game/Application.h"
#include "game/PuzzleCatalogue.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "resources/GraphicCoefficient.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/DispatcherTimer.h"
#include "sound/MediaPlayerBase.h"

namespace dots {

using platform::Ref;
using platform::SceneObject;
using platform::TimeSpan;
using platform::Vector3;

namespace {

// Each delay counts from its own step: the "correct" sound from the start of the final animation,
// the name from its end. The pause before that animation is FinalPauseMs.
constexpr int CaptionSoundDelayMs = 10;
constexpr int CorrectSoundDelayMs = 750;
constexpr int NameSoundDelayMs = 1500;
constexpr int NameReplayDelayMs = 10;
constexpr int FinalPauseMs = 750;
constexpr double RevealSeconds = 1.5;
// Share of the reveal time in which the dots fade: 0.7 * 1.5 s = 1.05 s, so they are gone before
// the picture is fully shown.
constexpr double DotsFadeShare = 0.7;

// May be null; the callers then fall back to sounds on and the default hint mode.
OptionsProvider* Options() { return Application::AppOptions.get(); }

}  // namespace

// One draw from the engine's generator seeds a private one, used for the layout and the choice of
// the final sound.
GameTaskDrawer::GameTaskDrawer() : _random(platform::Engine::Current().GetRandom().NextUInt32()) {}

// Only stores the puzzle and resets the progress flags; the scene stays as it is until DrawTask.
// Resetting _puzzleDone also stops touches from replaying the name.
void GameTaskDrawer::InitWithTaskModel(const TaskModel& model, std::shared_ptr<ICaptionStrategy> strategy) {
  _taskModel = model;
  _dotsCaptionStrategy = std::move(strategy);
  PuzzleInProcess = false;
  _puzzleDone = false;
}

// Missing widgets, puzzle or strategy end the call before anything changes. A missing image is
// only logged, and the dots are still laid out, so the puzzle can be played without it.
void GameTaskDrawer::DrawTask(const std::string& category) {
  ui::UITexture* back = BackTexture.Get();
  ui::UITexture* picture = PictureTexture.Get();
  if (back == nullptr || picture == nullptr) {
    platform::Log::Error("DotsGameTask - DrawTask: Back widget or picture widget are NULL");
    return;
  }
  if (!_taskModel || _dotsCaptionStrategy == nullptr) {
    platform::Log::Error("DotsGameTask - DrawTask: no puzzle was given to draw");
    return;
  }
  ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
  const std::string backgroundName = _taskModel->BackgroundName + "_bg_1920x1200";
  back->mainTexture =
      loader != nullptr ? loader->Load<platform::Texture>("Images/Backgrounds/" + backgroundName) : nullptr;
  if (back->mainTexture == nullptr) {
    platform::Log::Error("DotsGameTask - DrawTask: I can not found background image with name:" + backgroundName);
  }
  picture->mainTexture =
      loader != nullptr ? loader->Load<platform::Texture>("Images/Things/" + category + "/" + _taskModel->ThingName)
                        : nullptr;
  if (picture->mainTexture == nullptr) {
    platform::Log::Error("DotsGameTask - DrawTask: I can not found picture image with name:" + _taskModel->ThingName);
  } else {
    // Converts texture pixels to layout units: an 800-pixel-wide picture with a coefficient of 2
    // becomes 400 units wide. The fraction is cut off.
    const float coefficient = GraphicCoefficient::GetCoefficient();
    picture->SetDimensions(static_cast<int>(static_cast<float>(picture->mainTexture->Width()) / coefficient),
                           static_cast<int>(static_cast<float>(picture->mainTexture->Height()) / coefficient));
  }
  LayoutDots(*picture);
  // Zero also stands for "nothing touched yet", so IndexOfNextDot gives 1 both before and after
  // the first dot; PuzzleInProcess tells the two apart.
  IndexOfLastClickedDot = 0;
}

// Destroys the dots that still exist and forgets the references, including the source dot, so no
// later pointer can draw a line from an old dot. The final storyboard goes too, because it
// animates these dots.
void GameTaskDrawer::RemoveDots() {
  for (const Ref<Dot>& dot : PointsList) {
    if (Dot* alive = dot.Get()) SceneObjectExtendetMethods::Destroy(&alive->Owner());
  }
  PointsList.clear();
  _sourceDot = nullptr;
  if (Storyboard* storyboard = _finalStoryboard.Get()) platform::Object::Destroy(storyboard);
  _finalStoryboard = nullptr;
}

// Starts by removing the previous dots, so drawing again replaces the layout instead of adding to
// it. A puzzle whose dots are missing or not an array counts as having none.
void GameTaskDrawer::LayoutDots(ui::UITexture& picture) {
  RemoveDots();
  const nlohmann::json& points = _taskModel->Dots;
  const int n = points.is_array() ? static_cast<int>(points.size()) : 0;
  if (n == 0) {
    platform::Log::Warning("GameTaskDrawer: the puzzle " + _taskModel->ThingName + " has no dots to connect");
    return;
  }
  const float r = _random.Value();
  int start = _random.Range(0, n);
  const int direction = r >= 0.5f ? 1 : -1;
  const bool reversed = _dotsCaptionStrategy->IsReversable();
  // Captions count on their own, apart from the dot order: with 5 dots a reversible strategy is
  // asked for 4, 3, 2, 1, 0, any other for 0 to 4.
  int caption = reversed ? n - 1 : 0;
  const OptionsProvider* options = Options();
  // The numeric value of the hint mode is itself the delay handed to each dot.
  const auto hint =
      static_cast<std::int32_t>(options != nullptr ? options->HintMode() : OptionsProvider::HintModeDefault);
  SceneObject* parent = picture.Owner().Parent();

  for (int i = 0; i < n; ++i) {
    Dot* dot = SceneObjectExtendetMethods::AddChildByComponent<Dot>(parent, DotTemplate, false);
    // Steps before use, so the first dot is a neighbour of the random start. Adding n keeps the
    // sum non-negative when going backwards: with n = 5, start 0 and direction -1 this gives 4,
    // then 3, 2, 1, 0, so each point is used once.
    start = (start + n + direction) % n;
    if (dot == nullptr) {
      platform::Log::Error("GameTaskDrawer: the dot template has no Dot");
      return;
    }
    const nlohmann::json& point = points[static_cast<std::size_t>(start)];
    // The dot gets i, its place in the connection order, not its position in the puzzle data,
    // which is start.
    DotModel model(PuzzleCatalogue::CoordinateText(point, 0), PuzzleCatalogue::CoordinateText(point, 1), i,
                   _dotsCaptionStrategy->GetCaption(caption));
    dot->InitWithModel(model);
    dot->SetDelayBeforeTargetSetting(hint);
    dot->Draw(picture);
    PointsList.emplace_back(dot);
    caption += reversed ? -1 : 1;
  }
}

// Moves the origin to the screen centre and undoes the parent's scale. On a 1920x1200 screen the
// pixel (1200, 900) becomes (240, 300), and with a parent scale of 0.5 it becomes (480, 600). A
// zero scale is skipped to avoid dividing by it. Only the x scale is read, so the parent is taken
// to be scaled evenly.
Vector3 GameTaskDrawer::TouchPoint(const Vector3& screenPosition) const {
  const platform::Screen& screen = platform::Screen::Current();
  Vector3 t(screenPosition.x - static_cast<float>(screen.Width()) * 0.5f,
            screenPosition.y - static_cast<float>(screen.Height()) * 0.5f, 0.0f);
  const ui::UITexture* picture = PictureTexture.Get();
  const SceneObject* parent = picture != nullptr ? picture->Owner().Parent() : nullptr;
  const float scale = parent != nullptr ? parent->LocalScale().x : 1.0f;
  return scale != 0.0f ? t / scale : t;
}

// Tests the dot's box, centred on its local position and widened by e on each side, with the
// borders excluded. A 60x60 dot at (100, 50) with e = 30 accepts x between 40 and 160 and y
// between -10 and 110. The point must be in the same parent units that TouchPoint returns.
bool GameTaskDrawer::IsNear(const Dot& dot, const Vector3& t, float e) {
  const ui::UIWidget* widget = dot.MyWidget.Get();
  if (widget == nullptr) return false;
  const float w = static_cast<float>(widget->width);
  const float h = static_cast<float>(widget->height);
  const Vector3 centre = dot.Owner().LocalPosition();
  const float left = centre.x - w * 0.5f;
  const float bottom = centre.y - h * 0.5f;
  return t.x > left - e && t.y > bottom - e && t.x < left + w + e && t.y < bottom + h + e;
}

void GameTaskDrawer::PointerManipulationHandler(const Pointer& pointer,
                                                const std::function<void()>& onTargetStatusAction) {
  const Vector3 t = TouchPoint(pointer.Position());
  // By index: a dot that becomes the target in this pass is tested in it too,
  // and a callback that clears the puzzle ends the pass.
  for (std::size_t i = 0; i < PointsList.size(); ++i) {
    Dot* dot = PointsList[i].Get();
    if (dot == nullptr || dot->TouchStatus() != DotStatus::StatusTarget || !IsNear(*dot, t, NearMargin)) continue;
    DotTargetClick(*dot);
    if (onTargetStatusAction) onTargetStatusAction();
  }
  // Runs after the loop, so a dot connected in this pass already draws the line to the finger.
  // Lifting the finger drops that loose line, while the dot stays the source and the next touch
  // can go on from it.
  if (Dot* source = _sourceDot.Get()) {
    source->DrawLineToPoint(t);
    if (pointer.Action() == PointerActionEnum::Up) source->CancelAllLinesFromLineRenderer();
  } else if (_puzzleDone && pointer.Action() == PointerActionEnum::Down) {
    // Once per touch: replaying at every frame of a held finger would restart
    // the name before it could be heard.
    PlayDeferred(PuzzleNameSound(), NameReplayDelayMs);
  }
}

// Makes the dot the source, the dots before it connected and the one after it the target, then
// handles sound, lines and the ending. The position in PointsList decides all of this, so the list
// must stay in connection order.
void GameTaskDrawer::DotTargetClick(Dot& dot) {
  dot.SetTouchStatus(DotStatus::StatusSource);
  _sourceDot = &dot;
  std::size_t k = 0;
  while (k < PointsList.size() && PointsList[k].Get() != &dot) ++k;
  if (k == PointsList.size()) {
    platform::Log::Error("DotGameTask - DotTargetClick: I can not found this dot in my list");
    return;
  }
  IndexOfLastClickedDot = static_cast<std::int32_t>(k);
  for (std::size_t j = 0; j < k; ++j) {
    if (Dot* before = PointsList[j].Get()) before->SetTouchStatus(DotStatus::StatusConnected);
  }
  const std::size_t last = PointsList.size() - 1;
  if (k != last) {
    if (Dot* next = PointsList[k + 1].Get()) next->SetTouchStatus(DotStatus::StatusTarget);
  }
  const OptionsProvider* options = Options();
  // The strategy turns the caption into a file name: with letter captions "A" plays "Dots/a".
  if ((options == nullptr || options->PlayPointsSound()) && dot.DotModel) {
    PlayDeferred("Dots/" + _dotsCaptionStrategy->GetSoundName(dot.DotModel->Caption), CaptionSoundDelayMs);
  }

  if (OnDotClick) OnDotClick();
  if (k == 0) {
    PuzzleInProcess = true;  // no line to fix yet
    return;
  }
  // Fixes the line between the previous dot and this one, replacing the one that followed the
  // finger.
  if (Dot* previous = PointsList[k - 1].Get()) previous->DrawLineToNextDot(dot);
  if (k != last) return;

  // The last dot also closes the outline back to the first. Clearing the source stops the line
  // from following the finger during the ending.
  if (Dot* first = PointsList[0].Get()) dot.DrawLineToNextDot(*first);
  _sourceDot = nullptr;
  ui::UITexture* back = BackTexture.Get();
  if (back == nullptr) return;
  auto* timer = back->Owner().AddComponent<DispatcherTimer>();
  timer->Interval = TimeSpan::FromMilliseconds(FinalPauseMs);
  timer->Tick.Add([this](platform::Object* sender, const platform::EventArgs&) {
    // The timer has done its work once it ticks.
    if (sender != nullptr) platform::Object::Destroy(sender);
    _finalDelayTimer = nullptr;
    RunFinalAnimation();
  });
  _finalDelayTimer = timer;
  timer->Begin();
}

void GameTaskDrawer::RunFinalAnimation() {
  const OptionsProvider* options = Options();
  if (options == nullptr || options->PlayFinishMusic()) {
    // The upper bound is given as one past the last sound, for numbers 1 to 26.
    const int n = _random.Range(1, CorrectSoundsCount + 1);
    PlayDeferred("Corrects/correct" + std::to_string(n), CorrectSoundDelayMs);
  }
  ui::UITexture* back = BackTexture.Get();
  if (back == nullptr) return;
  Storyboard* storyboard = back->Owner().GetComponent<Storyboard>();
  if (storyboard == nullptr) storyboard = back->Owner().AddComponent<Storyboard>();
  _finalStoryboard = storyboard;

  auto reveal = std::make_shared<DoubleAnimation>();
  reveal->From = 0.0f;
  reveal->To = 1.0f;
  reveal->Duration = TimeSpan::FromSeconds(RevealSeconds);
  // Captures a Ref rather than a pointer, so a tick after the widget is gone does nothing.
  reveal->Tick.Add([picture = PictureTexture](const AnimationValue& value) {
    if (ui::UITexture* widget = picture.Get()) widget->SetAlpha(std::get<float>(value));
  });
  storyboard->Children.push_back(reveal);

  for (const Ref<Dot>& dot : PointsList) {
    auto fade = std::make_shared<DoubleAnimation>();
    fade->From = 1.0f;
    fade->To = 0.0f;
    fade->Duration = TimeSpan::FromSeconds(DotsFadeShare * RevealSeconds);
    fade->Tick.Add([dot](const AnimationValue& value) {
      Dot* alive = dot.Get();
      if (alive == nullptr) return;
      const float v = std::get<float>(value);
      if (ui::UIWidget* widget = alive->MyWidget.Get()) widget->SetAlpha(v);
      if (ui::UILabel* label = alive->MyCaptionLabel.Get()) label->SetAlpha(v);
      if (ui::LineRenderer* line = alive->MyLineRenderer.Get()) {
        // Sets the line's colour outright: it turns this red at the first tick, whatever it was
        // before, and only its alpha fades.
        const platform::Color faded(0.8f, 0.0f, 0.0f, v);
        line->SetColors(faded, faded);
      }
    });
    storyboard->Children.push_back(fade);
  }
  storyboard->Completed.Add([this](platform::Object*, const platform::EventArgs&) { OnFinalAnimationCompleted(); });
  storyboard->Begin();
}

void GameTaskDrawer::OnFinalAnimationCompleted() {
  if (Storyboard* storyboard = _finalStoryboard.Get()) storyboard->Stop();
  const OptionsProvider* options = Options();
  if (options == nullptr || options->PlayTitleSound()) {
    // With the title sound on, completion is reported only after the name has been spoken;
    // otherwise it is reported at once.
    VoicePuzzleName(OnPuzzleComplete);
  } else if (OnPuzzleComplete) {
    OnPuzzleComplete();
  }
  // From here a new touch replays the name, as PointerManipulationHandler checks this flag.
  _puzzleDone = true;
  PuzzleInProcess = false;
}

void GameTaskDrawer::VoicePuzzleName(std::function<void()> callback) {
  const std::string name = PuzzleNameSound();
  PlayDeferred(name, NameSoundDelayMs);
  MediaPlayerBase* player = EntryPointBase::MediaPlayer.get();
  const TimeSpan wait =
      (player != nullptr ? player->GetSoundDuration(name) : TimeSpan()) + TimeSpan::FromMilliseconds(NameSoundDelayMs);
  // A timer left from an earlier call is removed, so its callback cannot fire as well.
  if (DispatcherTimer* old = _soundPlayTimer.Get()) {
    old->Stop();
    platform::Object::Destroy(old);
  }
  auto* timer = Owner().AddComponent<DispatcherTimer>();
  timer->DestroyOnDisable = true;
  timer->IsLooped = false;
  timer->Interval = wait;
  timer->Tick.Add([callback = std::move(callback)](platform::Object*, const platform::EventArgs&) {
    if (callback) callback();
  });
  _soundPlayTimer = timer;
  timer->Begin();
}

std::string GameTaskDrawer::PuzzleNameSound() const {
  return _taskModel ? "Things/" + _taskModel->CategoryName + "/" + _taskModel->ThingName : std::string();
}

void GameTaskDrawer::PlayDeferred(const std::string& name, int milliseconds) {
  if (MediaPlayerBase* player = EntryPointBase::MediaPlayer.get()) player->DeferredSoundPlay(name, milliseconds, false);
}

// Stops the sounds and cancels the pending ending, then hides the picture for the next puzzle. The
// timer callbacks would otherwise still run for dots that no longer exist. The textures stay
// loaded until UnloadTask.
void GameTaskDrawer::Clear() {
  if (MediaPlayerBase* player = EntryPointBase::MediaPlayer.get()) player->StopAllSounds();
  RemoveDots();
  // A puzzle that is gone no longer finishes or reports completion.
  for (Ref<DispatcherTimer>* timer : {&_finalDelayTimer, &_soundPlayTimer}) {
    if (DispatcherTimer* alive = timer->Get()) platform::Object::Destroy(alive);
    *timer = nullptr;
  }
  if (ui::UITexture* picture = PictureTexture.Get()) picture->SetAlpha(0.0f);
}

void GameTaskDrawer::UnloadTask() {
  ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
  for (ui::UITexture* widget : {BackTexture.Get(), PictureTexture.Get()}) {
    if (widget == nullptr) continue;
    // The widget lets go of the texture before the loader unloads it, so it does not go on showing
    // a released image. Without a loader the widget is still emptied.
    std::shared_ptr<platform::Texture> texture = std::move(widget->mainTexture);
    widget->mainTexture = nullptr;
    if (loader != nullptr) loader->Unload(texture);
  }
}

}  // namespace dots
