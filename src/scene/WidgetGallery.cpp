/*
 * Plays a scripted tour of the widgets and saves a PNG of each step, then a contact sheet of them
 * all. Run is one coroutine that goes through the steps in order: build a fresh page, wait for an
 * animation to reach the wanted moment, shoot. Shoot draws the stage's last draw list, so Run
 * waits for the end of a frame before each call. Each saved shot leaves a thumbnail in _shots,
 * from which BuildSheet makes the sheet. A failed shot does not stop the tour but sets _failed,
 * which decides the exit status.
 */
#include "scene/WidgetGallery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/Application.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "navigation/NavigationController.h"
#include "navigation/PageBase.h"
#include "platform/assets/PngWriter.h"
#include "platform/assets/Texture.h"
#include "platform/core/Application.h"
#include "platform/core/EngineCore.h"
#include "platform/core/InputEvent.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderBase.h"
#include "resources/ResourcesLoaderSettingsUi.h"
#include "scene/ExitStatus.h"
#include "shell/registry/EntryPointSlots.h"
#include "widgets/ImagePopUp.h"
#include "widgets/InputPopUp.h"
#include "widgets/PopUpBase.h"
#include "widgets/ProgressBar.h"
#include "widgets/SimpleImagePopUp.h"
#include "widgets/TextPopUp.h"
#include "widgets/UIButtonLockable.h"

namespace dots {

using platform::FingerAction;
using platform::FingerInput;
using platform::Routine;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using platform::WaitForEndOfFrame;
using platform::WaitForSeconds;

namespace {

// A thumbnail cell has the shape of the 1920 x 1200 reference screen, so those shots fill it
// exactly at a quarter of their size.
constexpr int ThumbWidth = 480;
constexpr int ThumbHeight = 300;
constexpr int SheetColumns = 4;
constexpr int SheetGap = 28;
constexpr int CaptionHeight = 44;
constexpr int TitleHeight = 96;
constexpr const char* PosterPath = "Promotion/colors";
constexpr const char* SecondPageBackground = "Images/Backgrounds/sea_bg_1920x1200";

// The picture shrunk to fit ThumbWidth x ThumbHeight, each pixel the mean of the block it covers.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& rgba, int width, int height, int& outWidth,
                                 int& outHeight) {
  // The 1.0 keeps small pictures from being enlarged. An upright 1080 x 2340 shot is limited by
  // its height: 300 / 2340 is 0.128, which makes it 138 wide.
  const double scale = std::min({1.0, static_cast<double>(ThumbWidth) / width, static_cast<double>(ThumbHeight) / height});
  outWidth = std::max(1, static_cast<int>(width * scale));
  outHeight = std::max(1, static_cast<int>(height * scale));
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * 4);
  for (int y = 0; y < outHeight; ++y) {
    // Each block ends where the next begins, so no source row is skipped: from 1200 rows to 300,
    // output row 1 takes rows 4 to 7. The max keeps a block at least one row high, so the count
    // divided by below is not zero.
    const int y0 = y * height / outHeight;
    const int y1 = std::max(y0 + 1, (y + 1) * height / outHeight);
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = x * width / outWidth;
      const int x1 = std::max(x0 + 1, (x + 1) * width / outWidth);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* row = rgba.data() + (static_cast<std::size_t>(sy) * width + x0) * 4;
        for (int sx = x0; sx < x1; ++sx, row += 4) {
          for (int c = 0; c < 4; ++c) sum[c] += row[c];
        }
      }
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      std::uint8_t* pixel = out.data() + (static_cast<std::size_t>(y) * outWidth + x) * 4;
      // Whole-number division rounds the mean down; alpha is averaged like the colours.
      for (int c = 0; c < 4; ++c) pixel[c] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
  return out;
}

// Until the popup is neither sliding in nor out, at most `seconds`.
platform::WaitUntil Settled(platform::Ref<PopUpBase> popup, double seconds) {
  // The deadline is fixed when Settled is called, not at the first check. It keeps a popup that
  // goes on sliding from holding up the tour, and a popup already destroyed ends the wait at once.
  const double until = platform::Time::Current().TimeSinceStartAsDouble() + seconds;
  return platform::WaitUntil([popup, until] {
    return popup == nullptr || !popup->IsSliding() || platform::Time::Current().TimeSinceStartAsDouble() >= until;
  });
}

}  // namespace

// The stage comes as a plain pointer and is read at every shot, so it must outlive the tour.
// Without a stage or a device factory the tour still runs, but each shot fails.
WidgetGallery* WidgetGallery::Build(std::string folder, DeviceFactory makeDevice, const ui::UIRenderStage* stage) {
  auto* gallery = SceneObject::Create("Widget Gallery")->AddComponent<WidgetGallery>();
  gallery->Folder = std::move(folder);
  gallery->MakeDevice = std::move(makeDevice);
  gallery->Stage = stage;
  return gallery;
}

void WidgetGallery::Start() { StartRoutine(Run()); }

void WidgetGallery::NewPage(int width, int height, platform::Rect insets) {
  // The old page is switched off before the screen takes its new size, and the new page is built
  // after it, so that it finds the right size and safe area.
  ClearPage();
  platform::Screen& screen = platform::Screen::Current();
  screen.SetSize(width, height);
  // The insets hold left, top, right and bottom in x, y, width and height, while the safe area
  // wants an origin and a size, with y counted from the bottom. For 2340 x 1080 with insets {132,
  // 0, 0, 63} this gives x 132, y 63, width 2208 and height 1017.
  screen.SetSafeArea({insets.x, insets.height, static_cast<float>(width) - insets.x - insets.width,
                      static_cast<float>(height) - insets.y - insets.height});
  _page = WidgetPage::Build(/*live=*/false);
}

void WidgetGallery::Press(const SceneObject& object) {
  // Only queues the touch, so Run has to let frames pass before its effect can be seen. Release
  // uses the same finger number, 0, so that the two belong together.
  platform::EngineCore::Current().GetInput().Push(
      FingerInput{0, FingerAction::Down, ui::UIRoot::WorldToScreenPoint(object.Position())});
}

void WidgetGallery::Release(const SceneObject& object) {
  platform::EngineCore::Current().GetInput().Push(
      FingerInput{0, FingerAction::Up, ui::UIRoot::WorldToScreenPoint(object.Position())});
}

void WidgetGallery::Shoot(const std::string& name, const std::string& caption) {
  const platform::Screen& screen = platform::Screen::Current();
  const int width = screen.Width();
  const int height = screen.Height();
  const std::string path = (std::filesystem::path(Folder) / (name + ".png")).string();
  // One device for every shot: a device keeps the pictures it uploaded, and
  // the store frees their pixels after the first upload. Each shot is drawn
  // at its top-left and cut out.
  if (_device == nullptr && MakeDevice) _device = MakeDevice(DeviceSize, DeviceSize);
  std::vector<std::uint8_t> pixels;
  // A screen larger than the device cannot be cut out of it: the pixels then stay empty and the
  // shot is reported as failed below.
  if (_device != nullptr && Stage != nullptr && width <= _device->Width() && height <= _device->Height()) {
    _device->Draw(Stage->LastDrawList());
    const std::vector<std::uint8_t> whole = _device->ReadPixels();
    if (!whole.empty()) {
      pixels.resize(static_cast<std::size_t>(width) * height * 4);
      for (int y = 0; y < height; ++y) {
        // Source rows are as long as the device is wide, target rows only as long as the shot, so
        // the two offsets grow at different rates, at 4 bytes a pixel.
        const auto from = whole.begin() + static_cast<std::ptrdiff_t>(y) * _device->Width() * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(width) * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
      }
    }
  }
  // This text is logged when there are no pixels, since WritePng is then not called.
  std::string error = "nothing was drawn";
  if (pixels.empty() || !platform::WritePng(path, width, height, pixels, error)) {
    platform::Log::Error("Gallery: could not write " + path + ": " + error);
    _failed = true;
    return;
  }
  platform::Log::Info("Screenshot: " + path);
  Shot shot{name, caption, 0, 0, {}};
  // Shrink also fills in the thumbnail's width and height. Only shots that were written get this
  // far, so the sheet has no cell for a failed one.
  shot.thumbnail = Shrink(pixels, width, height, shot.width, shot.height);
  _shots.push_back(std::move(shot));
}

Routine WidgetGallery::Run() {
  // Buttons and the child lock, on the reference screen.
  NewPage(1920, 1200);
  co_await WaitForSeconds(0.1);
  co_await WaitForEndOfFrame();
  Shoot("button_idle", "buttons, idle");
  // Belongs to the page built above, so it must not be used after the next NewPage, which destroys
  // that page.
  const SceneObject& settings = _page.settings->Owner();
  Press(settings);
  // The finger stays down through the next three shots, so their waits add up: about 0.35, 1.35
  // and 1.85 seconds into the hold.
  co_await WaitForSeconds(0.35);
  co_await WaitForEndOfFrame();
  Shoot("button_held_balloon_3", "held: grown, balloon at 3");
  co_await WaitForSeconds(1.0);
  co_await WaitForEndOfFrame();
  Shoot("balloon_2", "balloon at 2");
  co_await WaitForSeconds(0.5);
  co_await WaitForEndOfFrame();
  Shoot("balloon_1", "balloon at 1");
  Release(settings);
  co_await WaitForSeconds(2.5);  // the balloon stays, fades and goes

  // Each popup kind, sliding in and open.
  struct Kind {
    const char* name;
    const char* caption;
  };
  const Kind kinds[] = {{"text", "text popup"},
                        {"image", "image popup"},
                        {"input", "input popup"},
                        {"simple_image", "simple image popup"}};
  for (const Kind& kind : kinds) {
    NewPage(1920, 1200);
    co_await WaitForSeconds(0.05);
    Application* app = _page.entry.Get();
    SceneObject* page = _page.page.Get();
    PopUpBase* popup = nullptr;
    const std::string name = kind.name;
    // Each kind is created as its own type, because the setup calls differ, and is then followed
    // as a PopUpBase.
    if (name == "text") {
      auto* text = SceneObjectExtendetMethods::AddChildByComponent<TextPopUp>(page, app->PopUpTemplate, false);
      if (text != nullptr) {
        text->SetTitle("Grown-ups only");
        text->SetMessage("Hold the button for two seconds to open the settings.");
        text->SetButtonsCount(2, true);
      }
      popup = text;
    } else if (name == "image") {
      auto* image = SceneObjectExtendetMethods::AddChildByComponent<ImagePopUp>(page, app->ImagePopUpTemplate, false);
      ResourcesLoaderBase* loader = EntryPointSlots::ResourcesLoader.get();
      if (image != nullptr && loader != nullptr) image->Init(loader->Load<platform::Texture>(PosterPath), 3);
      popup = image;
    } else if (name == "input") {
      auto* input = SceneObjectExtendetMethods::AddChildByComponent<InputPopUp>(page, app->InputPopUpTemplate, false);
      if (input != nullptr) input->SetPlaceholder("Your name");
      popup = input;
    } else {
      popup = SceneObjectExtendetMethods::AddChildByComponent<SimpleImagePopUp>(page, app->VanteloPopUpTemplate, false);
    }
    // A reference instead of the bare pointer, because the popup can be destroyed during the waits
    // below. If none was created, the waits end at once and the shots show the page alone.
    platform::Ref<PopUpBase> shown(popup);
    // Less than half of the slide, so the popup is caught on its way in.
    co_await WaitForSeconds(PopUpBase::SlideSeconds * 0.4);
    co_await WaitForEndOfFrame();
    Shoot("popup_" + name + "_sliding", std::string(kind.caption) + ", sliding in");
    co_await Settled(shown, 2.0);
    co_await WaitForSeconds(0.1);
    co_await WaitForEndOfFrame();
    Shoot("popup_" + name + "_open", std::string(kind.caption) + ", open");
    // Closed and given time to slide out before the next round tears its page down.
    if (PopUpBase* open = shown.Get()) open->Close();
    co_await Settled(shown, 2.0);
    co_await WaitForSeconds(0.1);
  }

  // The progress bar: stars popping as they are reached, then settled.
  NewPage(1920, 1200);
  co_await WaitForSeconds(0.1);
  if (ProgressBar* bar = _page.progress.Get()) bar->FillProgress(4, true);
  // Caught while the stars are still appearing; the second shot follows about 1.2 seconds after
  // the fill began.
  co_await WaitForSeconds(0.62);
  co_await WaitForEndOfFrame();
  Shoot("progress_filling", "progress: stars popping");
  co_await WaitForSeconds(0.6);
  co_await WaitForEndOfFrame();
  Shoot("progress_partly", "progress: 4 of 10");

  // Pages: the widget page sliding out as a second page slides in (half way),
  // then the loading page covering the way back.
  NewPage(1920, 1200);
  co_await WaitForSeconds(0.1);
  // Without a second page or a navigation controller both page shots are left out, and this does
  // not count as a failure.
  if (PageBase* second = AddSecondPage(); second != nullptr && EntryPointSlots::NavigationController != nullptr) {
    EntryPointSlots::NavigationController->NavitageTo(second);
    // Stops just short of the middle, as the wait for the end of the frame adds a little more.
    co_await WaitForSeconds(NavigationController::NavigationAnimationDuration.TotalSeconds() / 2 - 0.01);
    co_await WaitForEndOfFrame();
    Shoot("pages_sliding", "pages sliding");
    co_await WaitForSeconds(0.4);
    EntryPointSlots::NavigationController->GoBack(std::any(), EntryPointSlots::LoadPage::LoadingPage);
    // GoBack was only just called: the extra frame lets the loading page come up before the shot.
    co_await platform::NextFrame();
    co_await WaitForEndOfFrame();
    Shoot("pages_loading", "the loading page");
    co_await WaitForSeconds(1.2);
  }

  // The corner layout with a notch: phone sideways and upright, tablet.
  struct Screen {
    const char* name;
    const char* caption;
    int width, height;
    platform::Rect insets;  // left, top, right, bottom
  };
  // Notch and bottom bar come off the safe area: the upright phone keeps 1080 x 2145 of its 2340
  // rows, starting 63 above the bottom.
  const Screen screens[] = {
      {"corners_phone_notch", "19.5:9 phone, notch left", 2340, 1080, {132, 0, 0, 63}},
      {"corners_phone_upright_notch", "19.5:9 phone upright, notch top", 1080, 2340, {0, 132, 0, 63}},
      {"corners_tablet_notch", "4:3 tablet, camera notch", 2048, 1536, {0, 72, 0, 40}},
      {"corners_tablet", "16:10 tablet, no notch", 1920, 1200, {}},
  };
  for (const Screen& screen : screens) {
    NewPage(screen.width, screen.height, screen.insets);
    co_await WaitForSeconds(0.1);
    co_await WaitForEndOfFrame();
    Shoot(screen.name, screen.caption);
  }

  BuildSheet();
  co_await WaitForSeconds(0.1);
  co_await WaitForEndOfFrame();
  // Counted before the sheet is shot, because Shoot adds the sheet to _shots as well.
  const std::size_t shots = _shots.size();
  Shoot(SheetName, "all");
  platform::Log::Info("Gallery: " + std::to_string(shots) + " shots and the contact sheet in " + Folder);
  // One failed shot, the sheet included, is enough for the Failed status.
  platform::Application::Current().Quit(_failed ? ExitStatus::Failed : ExitStatus::Clean);
}

// A page beside the widget page: another background and its name.
PageBase* WidgetGallery::AddSecondPage() {
  SceneObject* first = _page.page.Get();
  // The second page becomes a sibling of the first, so a first page without a parent has no place
  // for it.
  if (first == nullptr || first->Parent() == nullptr) return nullptr;
  SceneObject* object = SceneObject::Create("Second Page", first->Parent());
  // Switched off while its parts are added, and handed back that way: Run passes it to the
  // navigation controller.
  object->SetActive(false);
  object->AddComponent<ui::UIPanel>();
  auto* page = object->AddComponent<PageBase>();
  auto* background = SceneObject::Create("Background", object)->AddComponent<ui::UITexture>();
  AssetToLoad picture;
  picture.Path = std::string(SecondPageBackground) + ".png";
  picture.ObjectsToLoading.push_back(ObjectToAttach{background, {}, {}, {}, nullptr});
  auto* pictures = object->AddComponent<ResourcesLoaderSettingsUi>();
  pictures->LoadOnEnable = false;
  pictures->UnloadOnDisable = false;
  pictures->UnloadOnNavigateFromCompleted = true;  // kept while the page slides out
  pictures->ImagesToLoad.push_back(std::move(picture));
  const platform::Screen& screen = platform::Screen::Current();
  // The larger ratio covers the screen without changing the picture's shape; the 1 added below
  // makes up for the cut to whole pixels. At 1920 x 1200 the result is 1921 x 1201.
  const float cover = std::max(screen.Width() / 1920.0f, screen.Height() / 1200.0f);
  background->SetDimensions(static_cast<int>(1920 * cover + 1), static_cast<int>(1200 * cover + 1));
  auto* title = SceneObject::Create("Title", object)->AddComponent<ui::UILabel>();
  title->text = "Page two";
  title->fontSize = screen.Height() / 10;
  title->depth = 1;
  title->color = platform::Color(0.1f, 0.1f, 0.4f);
  return page;
}

// Deactivated first, then destroyed: the widgets' disable hooks run on a
// tree that is still whole.
void WidgetGallery::ClearPage() {
  SceneObject* old = _page.root.Get();
  // There is no page before the first NewPage, and then there is nothing to clear.
  if (old == nullptr) return;
  old->SetActive(false);
  platform::Object::Destroy(old);
}

void WidgetGallery::BuildSheet() {
  ClearPage();
  const int count = static_cast<int>(_shots.size());
  // Rounds up to whole rows, and keeps one row even without shots. A full tour has 19 shots: 5
  // rows, and a sheet of 2060 x 1956 pixels.
  const int rows = std::max(1, (count + SheetColumns - 1) / SheetColumns);
  const int width = SheetColumns * ThumbWidth + (SheetColumns + 1) * SheetGap;
  const int height = TitleHeight + rows * (ThumbHeight + CaptionHeight + SheetGap);
  platform::Screen& screen = platform::Screen::Current();
  screen.SetSize(width, height);
  // Replaces the safe area that NewPage set for the last page, which was smaller than the sheet.
  screen.SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});

  SceneObject* root = SceneObject::Create("Contact Sheet");
  _sheet = root;
  root->AddComponent<ui::UIRoot>();
  root->AddComponent<ui::UIPanel>();
  auto* title = SceneObject::Create("Title", root)->AddComponent<ui::UILabel>();
  title->text = "Widgets";
  title->fontSize = 56;
  title->color = platform::Color(0.18f, 0.16f, 0.24f, 1.0f);
  title->Owner().SetLocalPosition(ui::UIRoot::DrawPixelToWorld({width * 0.5f, TitleHeight * 0.5f}));
  for (int i = 0; i < count; ++i) {
    const Shot& shot = _shots[static_cast<std::size_t>(i)];
    const int column = i % SheetColumns;
    const int row = i / SheetColumns;
    // Left and top of the cell in pixels from the sheet's top-left corner. Shot 5 is in column 1
    // of row 1: left 28 + 508 = 536, top 96 + 372 = 468.
    const float cellLeft = static_cast<float>(SheetGap + column * (ThumbWidth + SheetGap));
    const float cellTop = static_cast<float>(TitleHeight + row * (ThumbHeight + CaptionHeight + SheetGap));
    auto texture = platform::Texture::Create(shot.name, shot.width, shot.height);
    texture->SetPixels(shot.width, shot.height, shot.thumbnail);
    auto* picture = SceneObject::Create(shot.name, root)->AddComponent<ui::UITexture>();
    picture->mainTexture = texture;
    picture->SetDimensions(shot.width, shot.height);
    // Placed by its centre, so a thumbnail smaller than its cell sits in the middle: for shot 5 at
    // 776, 618.
    picture->Owner().SetLocalPosition(
        ui::UIRoot::DrawPixelToWorld({cellLeft + ThumbWidth * 0.5f, cellTop + ThumbHeight * 0.5f}));
    auto* caption = SceneObject::Create("Caption", root)->AddComponent<ui::UILabel>();
    caption->text = shot.caption;
    caption->fontSize = 26;
    caption->color = platform::Color(0.18f, 0.16f, 0.24f, 1.0f);
    // Centred in the band under the cell, not under the thumbnail, so the captions of a row line
    // up whatever the shape of their shots.
    caption->Owner().SetLocalPosition(ui::UIRoot::DrawPixelToWorld(
        {cellLeft + ThumbWidth * 0.5f, cellTop + ThumbHeight + CaptionHeight * 0.5f}));
  }
}

}  // namespace dots
