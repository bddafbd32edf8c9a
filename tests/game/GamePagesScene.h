/*
 * Runs the menu and the puzzle page together on a test engine, with generated pictures, sounds and
 * catalogue, and offers helpers to drive and inspect them. Construction writes the files, points
 * the resources at them, builds both pages under an inactive root, links them and only then
 * activates the root. From there a test steps time with Start and StepSlide, opens a category
 * through the navigation controller, and taps at screen points worked out from object positions.
 * What happened is read back from the page's current task, the strips' icons, the audio log and
 * the text log.
 */
#pragma once

#include <algorithm>
#include <any>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/CategoriesMenuPage.h"
#include "game/CategoriesPanel.h"
#include "game/ConnectDotsPage.h"
#include "game/Dot.h"
#include "game/GameTaskDrawer.h"
#include "game/Line.h"
#include "game/UICategory.h"
#include "hints/DragHandHint.h"
#include "input/PointerManipulationReporter.h"
#include "layout/Scaler.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "layout/StripManager.h"
#include "navigation/NavigationController.h"
#include "platform/assets/Texture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "scene/HandHintTemplate.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"
#include "support/TestSounds.h"

namespace dots::testing {

// One category of a test catalogue: its internal name and its puzzles' names.
struct TestCategory {
  // Goes unescaped into the JSON catalogue and into file paths, so it has to be plain text that is
  // valid in both.
  std::string name;
  std::vector<std::string> things;
};

// The game's entry object over a catalogue written for the test, with the
// category menu as the start page and the puzzle page beside it, both built
// as the scene builds them: the menu's strip of icons, and on the puzzle page
// the next, previous and home buttons, the touch area over the puzzle, the
// drawer, the hint line, the drag hand (its real clips) and the pull-down
// panel with its own strip. Every puzzle is the same square of four dots.
// UI point (x, y) is the screen's middle plus (x, y).
class GamePagesScene {
 public:
  // The same size as the design rectangle of the dots, so one design unit is one UI unit here. The
  // catalogue's dot (300, 200) lies at 300 - 625 = -325 and 375 - 200 = 175 from the area's
  // centre.
  static constexpr int AreaWidth = 1250;
  static constexpr int AreaHeight = 750;
  static constexpr int IconSize = 200;
  static constexpr int ButtonSize = 160;
  static constexpr int RibbonHeight = 150;
  static constexpr const char* IconFolder = "Icons/";

  struct Options {
    std::vector<TestCategory> categories = {{"animals", {"cat", "dog", "cow"}}, {"toys", {"ball", "car"}}};
    int width = 1920;
    int height = 1200;
    // Categories, by name, whose icon file is left out; their puzzles are still written.
    std::vector<std::string> missingIcons;
  };
  // Replaces just the categories; the screen size and the icons keep their defaults.
  static Options Catalogue(std::vector<TestCategory> categories) {
    Options options;
    options.categories = std::move(categories);
    return options;
  }

  // Members are destroyed in reverse order: the folder is declared before the engine, so the files
  // outlast it, while the stage is declared after it and goes first.
  TempFolder assets;
  TestEngine t;
  ui::UIRenderStage stage;
  // The pointers from here on are filled in by the constructor and its builders. This class never
  // deletes what they point to, and they are of use only while the engine lives.
  platform::SceneObject* root = nullptr;
  Application* app = nullptr;

  CategoriesMenuPage* menu = nullptr;
  StripManager* menuStrip = nullptr;

  ConnectDotsPage* page = nullptr;
  platform::SceneObject* next = nullptr;
  platform::SceneObject* prev = nullptr;
  platform::SceneObject* home = nullptr;
  GameTaskDrawer* drawer = nullptr;
  ui::UITexture* background = nullptr;
  ui::UITexture* picture = nullptr;
  Line* line = nullptr;
  DragHandHint* hand = nullptr;
  CategoriesPanel* panel = nullptr;
  ui::UITexture* panelSpace = nullptr;  // the panel's Background
  ui::UITexture* ribbon = nullptr;
  StripManager* panelStrip = nullptr;

  explicit GamePagesScene(Options options) : t(1.0 / 60.0, options.width, options.height) {
    // Comes before the root is activated, so that the catalogue and the icons exist by the time
    // the game looks for them.
    WriteAssets(options);
    t.engine().GetResources().SetRoot(assets.Path());
    t.engine().SetRenderStage(&stage);
    // A fixed seed makes random choices repeat from run to run.
    t.engine().GetRandom().SetSeed(5);
    root = t.CreateObject("Entry");
    // As in a stored scene: everything is there before the entry object wakes.
    root->SetActive(false);
    app = root->AddComponent<Application>();
    app->NewsNotify = false;
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    BuildMenu();
    BuildPuzzlePage();
    // Needs both pages, so it follows the two builders, and it has to be set before the root is
    // activated below.
    menu->GamePage = page;
    app->StartPage = menu;
    root->SetActive(true);
  }
  GamePagesScene() : GamePagesScene(Options{}) {}
  // The engine outlives the stage by one step of member destruction, so the pointer is taken back
  // here; otherwise the engine would be left holding a dangling one.
  ~GamePagesScene() { t.engine().SetRenderStage(nullptr); }

  // Dereferences a static pointer shared by the whole process, so a controller must already be in
  // place.
  NavigationControllerBase& controller() { return *EntryPointBase::NavigationController; }
  // Past the start page's page-loaded event: the app has started.
  void Start() { t.StepSeconds(1.1); }
  // Past a slide and the frame that completes it.
  void StepSlide() { t.StepSeconds(0.3 + 0.05); }
  // The puzzle page, entered the way the menu enters it.
  void OpenCategory(const std::string& name) {
    // The any holds a std::string, and a receiver must ask for exactly that type; a string literal
    // passed here directly would be stored as a const char*.
    controller().NavitageTo(page->GetLink(), std::any(name));
    StepSlide();
  }

  // Moves the origin from the screen's middle to its corner without flipping y. On a 1920 x 1200
  // screen (0, 0) becomes (960, 600). The size is read at each call, so a resized screen is
  // followed.
  platform::Vector2 ScreenPoint(platform::Vector3 ui) {
    const auto& screen = t.engine().GetScreen();
    return {ui.x + static_cast<float>(screen.Width()) * 0.5f, ui.y + static_cast<float>(screen.Height()) * 0.5f};
  }
  platform::Vector2 ScreenOf(const platform::SceneObject& object) { return ScreenPoint(object.Position()); }
  // Press and release are each followed by two frames, so the game sees them in separate frames
  // and has time to react before the test looks.
  void Tap(platform::Vector2 screen) {
    t.TouchDown(0, screen);
    t.Step(2);
    t.TouchUp(0, screen);
    t.Step(2);
  }
  // Aims at the object's position, which is its middle only when the pivot is central. The ribbon
  // hangs from its top edge, hence RibbonPoint.
  void Tap(const platform::SceneObject& object) { Tap(ScreenOf(object)); }
  // The visible part of the ribbon, which hangs down from above the top edge.
  platform::Vector2 RibbonPoint() {
    const platform::Vector3 at = ribbon->Owner().Position();
    const float top = static_cast<float>(t.engine().GetScreen().Height()) * 0.5f;
    // The ribbon's position is its top edge. On a screen 1200 high the upper border is at 600:
    // with the ribbon at 650 the point is 600 - 20 = 580, and with the ribbon pulled down to 500
    // it is 480.
    return ScreenPoint({at.x, std::min(at.y, top) - 20.0f, 0.0f});
  }

  // Throws if the index is beyond the dots drawn so far, so a puzzle must be on the page.
  Dot& DotAt(std::size_t index) const { return *drawer->PointsList.at(index).Get(); }
  // A finger on a dot, held for two frames and lifted.
  void TouchDot(std::size_t index) { Tap(DotAt(index).Owner()); }
  // An empty string means that the page has no current task, which lets a test compare without
  // checking for null.
  std::string Thing() const {
    const TaskModel* task = page->CurrentTask();
    return task != nullptr ? task->ThingName : std::string();
  }
  std::string Category() const {
    const auto& category = page->CurrentCategory();
    return category != nullptr ? category->InternalName : std::string();
  }

  // The icons of a strip, left to right.
  static std::vector<UICategory*> Icons(const StripManager& strip) {
    std::vector<UICategory*> icons;
    for (const auto& item : strip.Items) {
      // Items that are not category icons are skipped, and so are empty references, since a
      // dynamic_cast of null gives null.
      if (auto* icon = dynamic_cast<UICategory*>(item.Get())) icons.push_back(icon);
    }
    return icons;
  }
  static std::vector<std::string> SelectedIcons(const StripManager& strip) {
    std::vector<std::string> names;
    for (UICategory* icon : Icons(strip)) {
      // Looks at the highlight's own switch, so an icon counts as selected even while its panel is
      // hidden.
      if (icon->Selected.Get() != nullptr && icon->Selected->Owner().ActiveSelf())
        names.push_back(icon->Model->InternalName);
    }
    return names;
  }

  // Counts over the whole log and matches part of the name: "correct1" also counts correct10 to
  // correct19. To look at one action, compare the counts before and after it.
  int AudioStarts(std::string_view clip) {
    const auto& log = t.engine().GetAudio().AudioLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const platform::AudioLogEntry& e) {
      return e.Event == platform::AudioLogEvent::Start && e.Clip.find(clip) != std::string::npos;
    }));
  }
  // Counts lines, not hits: a line that contains the text twice adds one.
  int Count(std::string_view text) const {
    const auto lines = t.LogLines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& entry) { return entry.find(text) != std::string::npos; }));
  }

  // The icon template: the picture with its collider, and the highlight behind it.
  static platform::Template IconTemplate() {
    return platform::Template("Category Icon", [](platform::SceneObject& object) {
      object.AddComponent<ui::UITexture>();
      object.AddComponent<ui::BoxCollider>();
      platform::SceneObject* glowObject = platform::SceneObject::Create("Selected", &object);
      auto* glow = glowObject->AddComponent<ui::UIWidget>();
      // Larger than the icon by 20 units on each side, so its rim shows around the picture.
      glow->SetDimensions(IconSize + 40, IconSize + 40);
      glowObject->SetActive(false);
      auto* icon = object.AddComponent<UICategory>();
      icon->IconSize = {static_cast<float>(IconSize), static_cast<float>(IconSize)};
      icon->Selected = glow;
    });
  }

 private:
  // Writes the JSON by hand, putting a comma before each entry but the first, so that empty lists
  // stay valid. The start of the default catalogue reads [{"category": "animals", "objects":
  // [{"bg": "meadow", "name": "cat", "dots": [...]}, and so on. Pictures and sounds are filed
  // under the same two names.
  void WriteAssets(const Options& options) {
    std::ostringstream catalogue;
    catalogue << "[";
    for (std::size_t c = 0; c < options.categories.size(); ++c) {
      const TestCategory& category = options.categories[c];
      catalogue << (c > 0 ? "," : "") << R"({"category": ")" << category.name << R"(", "objects": [)";
      for (std::size_t i = 0; i < category.things.size(); ++i) {
        catalogue << (i > 0 ? "," : "") << R"({"bg": "meadow", "name": ")" << category.things[i]
                  << R"(", "dots": [[300, 200], [900, 200], [900, 550], [300, 550]]})";
        assets.Write("Images/Things/" + category.name + "/" + category.things[i] + ".png", TwoPixelPng());
        assets.Write("Sounds/Things/" + category.name + "/" + category.things[i] + ".wav", ToneWav(0.3));
      }
      catalogue << "]}";
      if (std::find(options.missingIcons.begin(), options.missingIcons.end(), category.name) ==
          options.missingIcons.end()) {
        assets.Write(std::string(IconFolder) + category.name + ".png", TwoPixelPng());
      }
    }
    catalogue << "]";
    assets.Write("dots_1250x750.json", catalogue.str());
    // The "meadow" here has to match the "bg" value written for each puzzle.
    assets.Write("Images/Backgrounds/meadow_bg_1920x1200.png", TwoPixelPng());
    assets.Write("ScalingRules.json", R"({"scaleCoeff": "1,0"})");
    for (int n = 1; n <= 8; ++n) assets.Write("Sounds/Dots/n" + std::to_string(n) + ".wav", ToneWav(0.1));
    for (int n = 1; n <= 26; ++n) assets.Write("Sounds/Corrects/correct" + std::to_string(n) + ".wav", ToneWav(0.2));
    assets.Write("Sounds/dots_intro_reverse.wav", ToneWav(0.5));
    // The hand's controller and clips, as the game has them.
    const std::filesystem::path animations = std::filesystem::path(DOTS_ASSETS_DIR) / "Animations";
    // Copies from the source tree named by the build's DOTS_ASSETS_DIR. This overload throws if
    // the folder is not there, so construction fails at once instead of leaving a hand without
    // clips.
    std::filesystem::copy(animations, assets / "Animations", std::filesystem::copy_options::recursive);
  }

  // A strip as the scene builds one: built inactive under `parent`, the row
  // with its body, a spring at each end and the correction point at the left one.
  StripManager* BuildStrip(platform::SceneObject& parent) {
    platform::SceneObject* managerObject = t.CreateObject("Category Strip", &parent);
    managerObject->SetActive(false);
    platform::SceneObject* row = t.CreateObject("Strip", managerObject);
    // The row may slide sideways only; without this the physics could also move it up or down.
    row->AddComponent<platform::Rigidbody2D>()->FreezePositionY = true;
    auto spring = [&](const char* name, float x) {
      platform::SceneObject* object = t.CreateObject(name, managerObject);
      object->SetLocalPosition({x, 0, 0});
      auto* joint = object->AddComponent<platform::SpringJoint2D>();
      joint->Frequency = 2.0f;
      // A ratio of 1 is critical damping: the row settles on the spring's point without swinging
      // past it.
      joint->DampingRatio = 1.0f;
      return joint;
    };
    const float halfWidth = static_cast<float>(t.engine().GetScreen().Width()) * 0.5f;
    // Both springs stand 180 units in from the screen's edges, so on a 1920 wide screen they are
    // at -780 and 780. The row starts on the left one.
    platform::SpringJoint2D* left = spring("Left Spring", 180.0f - halfWidth);
    platform::SpringJoint2D* right = spring("Right Spring", halfWidth - 180.0f);
    row->SetLocalPosition({180.0f - halfWidth, 0, 0});
    auto* strip = managerObject->AddComponent<StripManager>();
    strip->Strip = row;
    strip->LeftSpring = left;
    strip->RightSpring = right;
    strip->AutoCorrectingPoint = &left->Owner();
    strip->ScaleCoeffForDrag = 1.0f;
    // Switched on only after all the fields are set, so that even under an active parent the strip
    // does not wake half wired.
    managerObject->SetActive(true);
    return strip;
  }

  void BuildMenu() {
    platform::SceneObject* object = t.CreateObject("Categories Menu", root);
    object->AddComponent<ui::UIPanel>();
    platform::SceneObject* backgroundObject = t.CreateObject("Menu Background", object);
    auto* menuBackground = backgroundObject->AddComponent<ui::UITexture>();
    menuBackground->mainTexture = platform::Texture::Create("Menu Background", 4, 4);
    menuBackground->SetDimensions(t.engine().GetScreen().Width(), t.engine().GetScreen().Height());
    auto* scaler = backgroundObject->AddComponent<Scaler>();
    // The source size equals the screen size, so the background starts at scale 1.
    scaler->SourceSize = {static_cast<float>(t.engine().GetScreen().Width()),
                          static_cast<float>(t.engine().GetScreen().Height())};
    menuStrip = BuildStrip(*object);
    menu = object->AddComponent<CategoriesMenuPage>();
    menu->StripManager = menuStrip;
    menu->UICategoryTemplate = IconTemplate();
    menu->TextureBackground = backgroundObject;
    menu->StripBaseDepthWidget = menuBackground;
    // The same folder constant that WriteAssets uses, so the menu's paths lead to the generated
    // icons.
    menu->PathForImages = IconFolder;
  }

  platform::SceneObject* AddButton(const std::string& name, platform::Vector3 at) {
    // Parents the button to the puzzle page, so `page` must be assigned before the first call.
    platform::SceneObject* object = t.CreateObject(name, &page->Owner());
    object->SetLocalPosition(at);
    auto* face = object->AddComponent<ui::UITexture>();
    face->mainTexture = platform::Texture::Create(name, 4, 4);
    face->depth = 10;
    face->SetDimensions(ButtonSize, ButtonSize);
    object->AddComponent<ui::BoxCollider>();
    return object;
  }

  void BuildPuzzlePage() {
    const float halfWidth = static_cast<float>(t.engine().GetScreen().Width()) * 0.5f;
    const float halfHeight = static_cast<float>(t.engine().GetScreen().Height()) * 0.5f;
    platform::SceneObject* object = t.CreateObject("Puzzle Page", root);
    object->AddComponent<ui::UIPanel>();
    background = t.CreateObject("Background", object)->AddComponent<ui::UITexture>();
    auto* area = t.CreateObject("Puzzle Area", object)->AddComponent<ui::UIWidget>();
    area->SetDimensions(AreaWidth, AreaHeight);
    picture = t.CreateObject("Picture", &area->Owner())->AddComponent<ui::UITexture>();
    // The puzzle's picture starts fully transparent, so at first only the background shows.
    picture->SetAlpha(0.0f);

    platform::SceneObject* touch = t.CreateObject("Touch Area", object);
    auto* touchPanel = touch->AddComponent<ui::UIPanel>();
    touchPanel->clipping = ui::UIClipping::SoftClip;
    // Centred on the page and as large as the puzzle area, so touches on the dots fall inside it.
    touchPanel->baseClipRegion = {0, 0, static_cast<float>(AreaWidth), static_cast<float>(AreaHeight)};
    auto* reporter = touch->AddComponent<PointerManipulationReporter>();

    drawer = t.CreateObject("Drawer", object)->AddComponent<GameTaskDrawer>();
    drawer->BackTexture = background;
    drawer->PictureTexture = picture;
    // Runs once for each dot made from the template, and wires the same parts as the game's dots:
    // disc, caption and a line in the dot's own coordinates.
    drawer->DotTemplate = platform::Template("Dot", [](platform::SceneObject& dotObject) {
      auto* disc = dotObject.AddComponent<ui::UISprite>();
      auto* caption = platform::SceneObject::Create("Caption", &dotObject)->AddComponent<ui::UILabel>();
      caption->fontSize = 64;
      dotObject.AddComponent<ui::LineRenderer>()->useWorldSpace = false;
      auto* dot = dotObject.AddComponent<Dot>();
      dot->MyWidget = disc;
      dot->MyCaptionLabel = caption;
    });

    platform::SceneObject* lineObject = t.CreateObject("Hint Line", &area->Owner());
    auto* lineTexture = lineObject->AddComponent<ui::UITexture>();
    // With the pivot at the left end, a change of width moves only the far end and the start stays
    // on its point.
    lineTexture->pivot = ui::UIPivot::Left;
    line = lineObject->AddComponent<Line>();
    line->Widget = lineTexture;
    line->Texture = lineTexture;
    lineObject->SetActive(false);

    hand = SceneObjectExtendetMethods::AddChildByComponent<DragHandHint>(object, HandHintTemplate::MakeDrag(nullptr));

    // The panel's units: a space scaled to the screen (scale 1 on a screen the art's size).
    platform::SceneObject* spaceObject = t.CreateObject("Categories Space", object);
    panelSpace = spaceObject->AddComponent<ui::UITexture>();
    panelSpace->SetDimensions(t.engine().GetScreen().Width(), t.engine().GetScreen().Height());
    auto* scaler = spaceObject->AddComponent<Scaler>();
    scaler->IsUniform = true;
    // Twice the halves is the whole screen, so the space starts at scale 1 and the panel's units
    // are screen pixels.
    scaler->SourceSize = {2.0f * halfWidth, 2.0f * halfHeight};
    platform::SceneObject* panelObject = t.CreateObject("Categories Panel", spaceObject);
    panelObject->AddComponent<ui::UIPanel>()->depth = 5;
    platform::SceneObject* ribbonObject = t.CreateObject("Ribbon", panelObject);
    ribbon = ribbonObject->AddComponent<ui::UITexture>();
    ribbon->mainTexture = platform::Texture::Create("Ribbon", 4, 4);
    // Makes the ribbon's position its top edge, which RibbonPoint relies on.
    ribbon->pivot = ui::UIPivot::Top;
    ribbon->depth = 4;
    ribbon->SetDimensions(300, RibbonHeight);
    ribbonObject->AddComponent<ui::BoxCollider>();
    panelStrip = BuildStrip(*panelObject);
    panel = panelObject->AddComponent<CategoriesPanel>();
    panel->Ribbon = ribbon;
    panel->Background = panelSpace;
    panel->StripManager = panelStrip;
    panel->UICategoryTemplate = IconTemplate();
    panel->PathForImages = IconFolder;
    panel->StripBaseDepthWidget = ribbon;
    // Right of the touch area, so that a tap on the open ribbon is the ribbon's alone.
    panel->RibbonPosition = {0.8f, 0.05f};

    // Added once the drawer, line, hand and panel exist, as the page refers to them all. The
    // buttons come later because they need the page as their parent.
    page = object->AddComponent<ConnectDotsPage>();
    page->PointerManipulationReporter = reporter;
    page->CategoriesPanel = panel;
    page->GameTaskDrawer = drawer;
    page->Line = line;
    page->Hand = hand;
    // Taken from the hand itself, so it is whatever object the hand was put under above.
    page->HintHandParent = hand->Owner().Parent();
    hand->Owner().SetActive(false);
    // Half a button in from the edge leaves the buttons flush with the corners. At 1920 x 1200,
    // Next is centred at (880, -520) and Home at (-880, 520). Their inner edges are then at 800,
    // clear of the touch area's 625; on a screen narrower than 1570 they would overlap its width.
    const float bottom = ButtonSize * 0.5f - halfHeight;
    next = AddButton("Next", {halfWidth - ButtonSize * 0.5f, bottom, 0});
    prev = AddButton("Previous", {ButtonSize * 0.5f - halfWidth, bottom, 0});
    home = AddButton("Home", {ButtonSize * 0.5f - halfWidth, halfHeight - ButtonSize * 0.5f, 0});
    page->NextButton = next;
    page->PrevButton = prev;
    page->HomeButton = home;
  }
};

}  // namespace dots::testing
