/*
 * Checks canvas layout, draw order and pointer events on a 200 x 100 screen. The fixture builds a
 * small hierarchy whose recorders write the events they get into one shared log; tests send
 * touches or mouse moves, step the scene and compare the log as a whole, so order and missing
 * events count too. Rectangles are measured from the bottom left, while the draw list counts y
 * from the top. Drawing is tested by appending the canvases to a list directly, without a full
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasButton.h"
#include "platform/ui/CanvasImage.h"
#include "platform/ui/CanvasRect.h"
#include "platform/ui/CanvasText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UIFont.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vector2;
using testing::InteractionScene;
using Lines = std::vector<std::string>;

class PointerRecorder : public platform::Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  // Must be set before the first event arrives, because Write uses it unchecked. The list belongs
  // to the test, not to the component.
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(const PointerEventData& e) override { Write("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Write("exit", e); }
  void OnPointerDown(const PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Write("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Write("click", e); }

 private:
  // Gives lines such as "Button enter" for a touch and "Button enter (mouse)" for the mouse, so
  // one comparison covers the object, the event and the kind of pointer.
  void Write(const std::string& what, const PointerEventData& e) {
    log->push_back(Owner().Name() + " " + what + (e.pointerId == PointerEventData::MouseId ? " (mouse)" : ""));
  }
};

// Anchors are fractions of the parent's rectangle. Where they differ on an axis, size is added to
// the stretch between them; where they are equal, size is the full extent.
CanvasRect* Place(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                  Vector2 pivot = {0.5f, 0.5f}) {
  auto* rect = object.AddComponent<CanvasRect>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  rect->pivot = pivot;
  return rect;
}

// A 200 x 100 screen with a canvas: "Button" covers the left half, with an
// "Icon" image and a "Caption" text inside; "Other" covers the right half.
class UiCanvas : public ::testing::Test {
 protected:
  InteractionScene scene;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
  SceneObject* button = nullptr;
  SceneObject* other = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    canvasObject = scene.t.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    events = scene.t.CreateObject("EventSystem")->AddComponent<EventSystem>();
    // With anchors (0, 0) to (0.5, 1) and no extra size the button is 100 x 100, the left half of
    // the screen.
    button = Image("Button", canvasObject, {0, 0}, {0.5f, 1}, {}, {});
    Record(*button);
    // The icon gets no recorder, so events that hit it have to be handled by an object above it in
    // the hierarchy.
    Image("Icon", button, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {20, 20});
    auto* caption = scene.t.CreateObject("Caption", button)->AddComponent<CanvasText>();
    caption->text = "Go";
    other = Image("Other", canvasObject, {0.5f, 0}, {1, 1}, {}, {});
    Record(*other);
    scene.t.Step();
  }

  SceneObject* Image(const std::string& name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 position, Vector2 size) {
    SceneObject* object = scene.t.CreateObject(name, parent);
    Place(*object, anchorMin, anchorMax, position, size);
    // The texture carries the object's name, which lets the drawing test read the order of the
    // batches from their textures.
    object->AddComponent<CanvasImage>()->texture = platform::Texture::Create(name, 2, 2);
    return object;
  }

  void Record(SceneObject& object) { object.AddComponent<PointerRecorder>()->log = &log; }

  Lines Take() {
    Lines taken;
    // Swapping with an empty list also clears the log, so the next call returns just the events
    // that came after this one.
    taken.swap(log);
    return taken;
  }
};

TEST(UiCanvasRect, PlacesWithinTheParentByAnchorsPivotAndSize) {
  struct Case {
    Vector2 anchorMin, anchorMax, position, size, pivot;
    Rect expected;
  };
  // Row two stretches over the parent and shrinks: 200 - 20 = 180 by 100 - 10 = 90, centred at
  // (10, 5). Row three puts its top right pivot at (200 - 5, 100 - 5) = (195, 95), so the
  // rectangle starts at (195 - 40, 95 - 20) = (155, 75). Row four has its pivot halfway up the
  // left edge, at (10, 50), so y starts at 50 - 15 = 35.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}, {0.5f, 0.5f}, {50, 0, 100, 100}},
      {{0, 0}, {1, 1}, {}, {-20, -10}, {0.5f, 0.5f}, {10, 5, 180, 90}},
      {{1, 1}, {1, 1}, {-5, -5}, {40, 20}, {1, 1}, {155, 75, 40, 20}},
      {{0, 0.5f}, {0, 0.5f}, {10, 0}, {30, 30}, {0, 0.5f}, {10, 35, 30, 30}},
  };
  InteractionScene scene;
  SceneObject* canvasObject = scene.t.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  SceneObject* placed = scene.t.CreateObject("Placed", canvasObject);
  auto* rect = placed->AddComponent<CanvasRect>();
  SceneObject* filler = scene.t.CreateObject("Filler", placed);
  // A child that fills its parent has to come out the same in each row, which shows that a change
  // to the parent reaches its children without a step in between.
  filler->AddComponent<CanvasRect>()->FillParent();
  for (const Case& c : cases) {
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->anchoredPosition = c.position;
    rect->sizeDelta = c.size;
    rect->pivot = c.pivot;
    EXPECT_EQ(CanvasRect::RectOf(*placed), c.expected);
    EXPECT_EQ(CanvasRect::RectOf(*filler), c.expected);
  }
  // An object with neither a canvas above it nor a CanvasRect has an empty rectangle.
  EXPECT_EQ(CanvasRect::RectOf(*scene.t.CreateObject("Outside")), Rect());
}

TEST_F(UiCanvas, DrawsAboveWhatTheListHoldsInSortingThenHierarchyOrder) {
  SceneObject* topObject = scene.t.CreateObject("Top canvas");
  // This canvas is drawn last because of its sorting order; within a canvas the hierarchy decides.
  topObject->AddComponent<Canvas>()->sortingOrder = 5;
  SceneObject* badge = Image("Badge", topObject, {0, 0}, {0, 0}, {10, 5}, {20, 10});
  badge->GetComponent<CanvasRect>()->pivot = {0, 0};
  canvas->scaleFactor = 2;  // the lower canvas: 100 x 50 units on the 200 x 100 screen
  // Without text the caption adds no batch, so the order below holds images alone.
  button->Find("Caption")->GetComponent<CanvasText>()->text.clear();

  platform::DrawList list;
  list.batches.emplace_back();  // what the widget UI drew
  Canvas::AppendToDrawList(list);
  std::vector<std::string> order;
  // Starts at 1 to pass over the batch put in beforehand, which must stay first.
  for (std::size_t i = 1; i < list.batches.size(); ++i) {
    order.push_back(list.batches[i].texture != nullptr ? list.batches[i].texture->Name() : "-");
  }
  EXPECT_EQ(order, (Lines{"Button", "Icon", "Other", "Badge"}));

  // The icon is 20 units, so 40 pixels at scale 2. Its centre is at (50, 50), which gives corners
  // from 30 to 70 on both axes; vertex 0 is the bottom left and vertex 2 the top right.
  const auto& icon = list.batches[2].vertices;
  ASSERT_EQ(icon.size(), 4u);
  EXPECT_EQ(icon[0].position, (Vector2{30, 70}));  // a 40-pixel square at the left half's centre
  EXPECT_EQ(icon[2].position, (Vector2{70, 30}));
  // The badge spans y 5 to 15 from the bottom, which is 100 - 5 = 95 to 100 - 15 = 85 from the
  // top. Its own canvas keeps scale 1.
  const auto& top = list.batches.back().vertices;
  EXPECT_EQ(top[0].position, (Vector2{10, 95}));  // draw-list pixels: origin top-left
  EXPECT_EQ(top[2].position, (Vector2{30, 85}));
}

TEST_F(UiCanvas, TouchGetsEnterDownUpClickExitFromTheNearestHandlers) {
  scene.Tap({100 - 1, 50});  // on the icon: the button above it handles it
  EXPECT_EQ(Take(), (Lines{"Button enter", "Button down", "Button up", "Button click", "Button exit"}));

  scene.t.TouchDown(2, {40, 50});
  scene.t.Step();
  scene.t.TouchMove(2, {150, 50});
  scene.t.Step();
  scene.t.TouchUp(2, {150, 50});
  scene.t.Step();
  // The release goes to the object that was pressed, although the finger is over the other one by
  // then, and there is no click because press and release hit different objects. The last exit
  // comes from the touch ending.
  EXPECT_EQ(Take(), (Lines{"Button enter", "Button down", "Button exit", "Other enter", "Button up", "Other exit"}));
}

TEST_F(UiCanvas, MouseEntersAndExitsWithoutAButtonAndClicksAsPointerMinusOne) {
  scene.t.MouseMove({40, 50});
  scene.t.Step();
  scene.t.MouseDown({40, 50});
  scene.t.Step();
  scene.t.MouseUp({40, 50});
  scene.t.Step();
  scene.t.MouseMove({150, 50});
  scene.t.Step();
  // Unlike a touch, the mouse stays over the button after the release, so the exit comes with the
  // move away and not with the button going up.
  EXPECT_EQ(Take(), (Lines{"Button enter (mouse)", "Button down (mouse)", "Button up (mouse)", "Button click (mouse)",
                           "Button exit (mouse)", "Other enter (mouse)"}));
}

TEST_F(UiCanvas, OnlyTheEarliestLiveEventSystemIsCurrentAndRoutes) {
  EXPECT_EQ(EventSystem::current, events);
  auto* reserve = scene.t.CreateObject("Reserve")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current, events);
  scene.Tap({40, 50});
  // Two event systems exist here; if both handled the tap, the click would be logged twice.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Button click"), 1);

  // Switching the current system off hands over at once, without a step. When the reserve is
  // destroyed too, the inactive first one is not taken back, so none is current.
  events->Owner().SetActive(false);
  EXPECT_EQ(EventSystem::current, reserve);
  platform::Object::Destroy(&reserve->Owner());
  scene.t.Step();
  EXPECT_EQ(EventSystem::current, nullptr);
}

TEST_F(UiCanvas, PressesOverTheCanvasDoNotReachTheWidgetsBelow) {
  auto* go = other->AddComponent<CanvasButton>();
  int clicks = 0;
  go->onClick.Add([&] { ++clicks; });
  // Widget positions count from the screen's centre, so (50, 0) lies at pixel (150, 50), right
  // under the canvas button.
  scene.AddButton("Widget", nullptr, {50, 0, 0});
  scene.t.Step();

  scene.Tap({150, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(scene.Take().empty());
  // An image that takes no pointer hits lets the tap through: the canvas button's count stays at 1
  // and the widget below gets all its events.
  other->GetComponent<CanvasImage>()->raycastTarget = false;
  scene.Tap({150, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scene.Take(), (Lines{"Widget press", "Widget release", "Widget click"}));
}

TEST_F(UiCanvas, TextDrawsItsGlyphsInItsRectangle) {
  const std::filesystem::path file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "needs " << file << " (Debian package fonts-dejavu-core)";
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto* caption = button->Find("Caption")->GetComponent<CanvasText>();
  caption->font = UIFont::FromBytes("Test", std::move(bytes));
  ASSERT_NE(caption->font, nullptr);
  caption->fontSize = 20;
  caption->alignment = CanvasText::Alignment::MiddleCenter;

  platform::DrawList list;
  Canvas::AppendToDrawList(list);
  // The caption's batch is found by its texture, the font's atlas for size 20, so the test doesn't
  // depend on its place in the list.
  const auto text = std::find_if(list.batches.begin(), list.batches.end(),
                                 [&](const auto& b) { return b.texture == caption->font->Atlas(20); });
  ASSERT_NE(text, list.batches.end());
  ASSERT_EQ(text->vertices.size(), 8u);  // two letters
  // Each bound starts beyond any real coordinate on the wrong side, so the first vertex replaces
  // it.
  float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
  for (const auto& v : text->vertices) {
    xMin = std::min(xMin, v.position.x);
    xMax = std::max(xMax, v.position.x);
    yMin = std::min(yMin, v.position.y);
    yMax = std::max(yMax, v.position.y);
  }
  EXPECT_NEAR((xMin + xMax) * 0.5f, 50.0f, 2.0f);  // centred in the left half
  // The text is 20 high around the middle at y = 50, so its ink has to stay within 15 pixels of
  // that.
  EXPECT_GT(yMin, 35.0f);
  EXPECT_LT(yMax, 65.0f);
  EXPECT_NEAR(caption->PrintedSize().y, 20.0f, 0.01f);
}

}  // namespace
}  // namespace dots::ui
