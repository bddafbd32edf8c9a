/*
 * Checks what the UI render stage puts into its draw list: where quads land, in which order
 * batches come, what is left out, and how alpha and clipping pass down from panels. Most tests
 * build a small scene with UiScene, step it with Frame() and compare the resulting batches with
 * numbers worked out by hand. UI space has its origin at the screen's centre with y up, while the
 * list counts pixels from the top left with y down, so world (x, y) becomes (100 + x, 50 - y) on
 * the 200 x 100 screen. The last test adds a device and separates building a list from drawing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Material.h"
#include "platform/ui/UIWidget.h"
#include "support/HookRecorder.h"

namespace dots::ui {
namespace {

using platform::Color;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using testing::Bounds;
using testing::UiScene;

// --- geometry: pivot, position, transform, y flip -------------------------

struct PivotCase {
  // The point of the widget that sits on its object's position.
  UIPivot pivot;
  Rect pixels;  // a 40 x 20 widget at world (10, 5) on a 200 x 100 screen
};

// World (10, 5) is pixel (110, 45). With TopLeft the quad starts right there; Center moves it back
// by half its size, 20 and 10, to (90, 35); BottomRight moves it by the full 40 and 20 to (70,
// 25).
TEST(UiWidgetGeometry, PivotPlacesTheQuadAndYFlipsToTopLeftPixels) {
  const PivotCase cases[] = {
      {UIPivot::TopLeft, {110, 45, 40, 20}},    {UIPivot::Top, {90, 45, 40, 20}},
      {UIPivot::TopRight, {70, 45, 40, 20}},    {UIPivot::Left, {110, 35, 40, 20}},
      {UIPivot::Center, {90, 35, 40, 20}},      {UIPivot::Right, {70, 35, 40, 20}},
      {UIPivot::BottomLeft, {110, 25, 40, 20}}, {UIPivot::Bottom, {90, 25, 40, 20}},
      {UIPivot::BottomRight, {70, 25, 40, 20}},
  };
  for (const PivotCase& c : cases) {
    UiScene scene;
    UITexture* widget = scene.AddPicture("w", nullptr, {10, 5, 0});
    widget->pivot = c.pivot;
    const auto& list = scene.Frame();
    ASSERT_EQ(list.batches.size(), 1u) << static_cast<int>(c.pivot);
    EXPECT_EQ(Bounds(list.batches[0]), c.pixels) << static_cast<int>(c.pivot);
  }
}

TEST(UiWidgetGeometry, CornersAndUvsFollowTheTransform) {
  UiScene scene;
  UITexture* widget = scene.AddPicture("w", nullptr, {0, 0, 0});
  widget->pivot = UIPivot::BottomLeft;
  // The left half of the picture, so the right-hand corners must get u 0.5 while the quad keeps
  // its full width of 40.
  widget->uvRect = Rect{0.0f, 0.0f, 0.5f, 1.0f};
  const auto& list = scene.Frame();
  ASSERT_EQ(list.batches.size(), 1u);
  const auto& v = list.batches[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // Bottom-left, top-left, top-right, bottom-right; the picture's top row at the quad's top.
  EXPECT_EQ(v[0].position, Vector2(100, 50));
  // The pivot is the bottom-left corner at the screen's centre, pixel (100, 50). The widget is 20
  // high and grows upwards, which in pixels means down to y 30.
  EXPECT_EQ(v[1].position, Vector2(100, 30));
  EXPECT_EQ(v[2].position, Vector2(140, 30));
  EXPECT_EQ(v[3].position, Vector2(140, 50));
  // v is 1 at the bottom and 0 at the top here, the reverse of the widget's upward y.
  EXPECT_EQ(v[0].uv, Vector2(0.0f, 1.0f));
  EXPECT_EQ(v[1].uv, Vector2(0.0f, 0.0f));
  EXPECT_EQ(v[2].uv, Vector2(0.5f, 0.0f));
  // Split from the top-left corner, the way the software renderer draws large quads right.
  EXPECT_EQ(list.batches[0].indices, (std::vector<int>{1, 2, 3, 1, 3, 0}));

  // Scale and rotation of the parent apply: a quarter turn stands the quad up.
  platform::SceneObject* holder = scene.Add("holder", nullptr, {20, 0, 0});
  // Doubles the 40 x 20 widget to 80 x 40 about the holder's position at x 20; the turn then makes
  // it 40 wide and 80 high.
  holder->SetLocalScale({2, 2, 1});
  widget->Owner().SetParent(holder, false);
  widget->Owner().SetLocalPosition({});
  widget->Owner().SetLocalEulerAngles({0, 0, 90});
  // Turns about the middle. The bottom-left corner (-20, -10) becomes (10, -20) after the quarter
  // turn, (20, -40) after the scale and (40, -40) after the holder's shift.
  widget->pivot = UIPivot::Center;
  const auto world = widget->WorldCorners();
  EXPECT_NEAR(world[0].x, 40.0f, 1e-3f);  // bottom-left turned to the right of centre
  EXPECT_NEAR(world[0].y, -40.0f, 1e-3f);
  // World x 0..40 and y -40..40 give pixels from (100, 10) to (140, 90).
  const Rect pixels = Bounds(scene.Frame().batches.at(0));
  EXPECT_NEAR(pixels.x, 100.0f, 1e-3f);
  EXPECT_NEAR(pixels.y, 10.0f, 1e-3f);
  EXPECT_NEAR(pixels.width, 40.0f, 1e-3f);
  EXPECT_NEAR(pixels.height, 80.0f, 1e-3f);
}

TEST(UiWidgetGeometry, LocalCornersAndPixelPerfect) {
  UiScene scene;
  UITexture* widget = scene.AddPicture("w");
  // The pivot is the middle of the left edge, so local x runs 0..40 and y -10..10.
  widget->pivot = UIPivot::Left;
  const auto corners = widget->LocalCorners();
  EXPECT_EQ(corners[0], Vector3(0, -10, 0));
  EXPECT_EQ(corners[2], Vector3(40, 10, 0));
  widget->mainTexture = platform::Texture::Create("big", 64, 30);
  widget->uvRect = Rect{0, 0, 0.5f, 1};
  // The size comes from the part of the texture that uvRect shows: 64 * 0.5 = 32 wide and 30 * 1 =
  // 30 high.
  widget->MakePixelPerfect();
  EXPECT_EQ(widget->width, 32);
  EXPECT_EQ(widget->height, 30);
  // A material's texture stands in when the widget has none of its own.
  widget->mainTexture = nullptr;
  // Without a material there is nothing to fall back on, so null is a valid answer that callers
  // have to expect.
  EXPECT_EQ(widget->MainTexture(), nullptr);
  widget->material = Material::Create(Shader::Find("Unlit/Transparent Colored"), platform::Texture::Create("m", 8, 8));
  EXPECT_EQ(widget->MainTexture()->Name(), "m");
}

// --- order ----------------------------------------------------------------

TEST(UiRenderOrder, PanelsByDepthThenWidgetsByDepthThenHierarchy) {
  UiScene scene;
  // Panels and widgets are added out of their drawing order on purpose, so that creation order
  // alone cannot give the expected list. Only b3a and b3b, which share a depth, depend on it.
  UIPanel* front = scene.AddPanel("front", 2);
  UIPanel* back = scene.AddPanel("back", 1);
  scene.AddPicture("f1", &front->Owner())->depth = 0;
  scene.AddPicture("b5", &back->Owner())->depth = 5;
  scene.AddPicture("b1", &back->Owner())->depth = 1;
  scene.AddPicture("b3a", &back->Owner())->depth = 3;
  scene.AddPicture("b3b", &back->Owner())->depth = 3;
  scene.AddPicture("loose", nullptr)->depth = 9;  // under the root only: the implicit panel, depth 0
  scene.Frame();
  // A widget's depth ranks it within its own panel and not across panels: loose has depth 9 and
  // still comes first, because its panel has depth 0, and f1 with depth 0 comes last.
  EXPECT_EQ(scene.BatchTextures(), (std::vector<std::string>{"loose", "b1", "b3a", "b3b", "b5", "f1"}));

  // Ties between panels go by hierarchy order; a nested panel is a panel of its own.
  front->depth = 1;
  // Shares depth 1 with both other panels. As a child of back it follows back in the hierarchy, so
  // its widget is drawn after all of back's, even after b5.
  UIPanel* inner = scene.AddPanel("inner", 1, &back->Owner());
  scene.AddPicture("inner1", &inner->Owner());
  scene.Frame();
  EXPECT_EQ(scene.BatchTextures(), (std::vector<std::string>{"loose", "f1", "b1", "b3a", "b3b", "b5", "inner1"}));
}

TEST(UiRenderOrder, SameTextureAndClipMergeIntoOneBatch) {
  UiScene scene;
  auto texture = platform::Texture::Create("shared", 4, 4);
  for (int i = 0; i < 3; ++i) {
    // AddPicture gives each widget a texture of its own, which would keep them in separate
    // batches; the shared one replaces it.
    scene.AddPicture("w" + std::to_string(i), nullptr, {static_cast<float>(i * 10), 0, 0})->mainTexture = texture;
  }
  UITexture* other = scene.AddPicture("other");
  other->depth = 1;
  const auto& list = scene.Frame();
  ASSERT_EQ(list.batches.size(), 2u);
  // Three quads of 4 vertices and 6 indices each. Every quad uses the pattern 1, 2, 3, 1, 3, 0,
  // shifted by the vertices before it, so index 6 is 1 + 4 = 5.
  EXPECT_EQ(list.batches[0].vertices.size(), 12u);
  EXPECT_EQ(list.batches[0].indices.size(), 18u);
  EXPECT_EQ(list.batches[0].indices[6], 5);  // the second quad's indices point at its own vertices
  EXPECT_EQ(scene.stage.LastStats().drawCalls, 2);
  // Quads are counted per widget and not per batch: three merged ones and the other.
  EXPECT_EQ(scene.stage.LastStats().quads, 4);
}

TEST(UiRenderOrder, VisibilityAndDrawOrderAreReported) {
  UiScene scene;
  UITexture* a = scene.AddPicture("a");
  UITexture* b = scene.AddPicture("b");
  b->depth = 1;
  UITexture* hidden = scene.AddPicture("hidden");
  hidden->SetAlpha(0);
  // Visibility is a result of the last built frame, so before the first one even a widget that
  // will be drawn reports false.
  EXPECT_FALSE(a->IsVisible());
  scene.Frame();
  EXPECT_TRUE(a->IsVisible());
  EXPECT_LT(a->LastDrawOrder(), b->LastDrawOrder());
  EXPECT_FALSE(hidden->IsVisible());
  // -1 marks a widget that had no place in the last frame's order.
  EXPECT_EQ(hidden->LastDrawOrder(), -1);
  a->Owner().SetActive(false);
  scene.Frame();
  EXPECT_FALSE(a->IsVisible());
}

// --- what is not drawn ----------------------------------------------------

TEST(UiRenderSkips, InactiveDisabledTransparentAndOutsideAreNotDrawn) {
  // Each entry hides a widget that was drawn a frame earlier, by one cause at a time.
  const std::vector<std::pair<std::string, std::function<void(UiScene&, UITexture&)>>> cases = {
      {"object inactive", [](UiScene&, UITexture& w) { w.Owner().SetActive(false); }},
      {"parent inactive", [](UiScene&, UITexture& w) { w.Owner().Parent()->SetActive(false); }},
      {"widget disabled", [](UiScene&, UITexture& w) { w.SetEnabled(false); }},
      {"panel disabled", [](UiScene&, UITexture& w) { UIPanel::Find(w.Owner())->SetEnabled(false); }},
      {"panel transparent", [](UiScene&, UITexture& w) { UIPanel::Find(w.Owner())->alpha = 0; }},
      {"widget transparent", [](UiScene&, UITexture& w) { w.SetAlpha(0); }},
      {"no texture", [](UiScene&, UITexture& w) { w.mainTexture = nullptr; }},
      {"zero size", [](UiScene&, UITexture& w) { w.SetDimensions(0, 0); }},
      {"off screen",
       [](UiScene&, UITexture& w) {
         // Far beyond the right screen edge at x 100, even with the widget's own width of 40.
         w.Owner().SetLocalPosition({500, 0, 0});
       }},
      {"root disabled", [](UiScene& s, UITexture&) { s.root->GetComponent<UIRoot>()->SetEnabled(false); }},
      {"outside the clip",
       [](UiScene&, UITexture& w) {
         UIPanel* panel = UIPanel::Find(w.Owner());
         panel->clipping = UIClipping::AlphaClip;
         // The window covers x -10..10. Moved to x 60, the widget spans 40..80, which is still on
         // the screen, so the clip alone can be what hides it.
         panel->baseClipRegion = {0, 0, 20, 20};
         w.Owner().SetLocalPosition({60, 0, 0});
       }},
  };
  for (const auto& [name, hide] : cases) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    UiScene scene;
    // The cases need a real panel above the widget: UIPanel::Find returns null under the bare
    // root, and deactivating the parent should not switch off the root itself.
    UIPanel* panel = scene.AddPanel("panel", 0);
    UITexture* widget = scene.AddPicture("w", &panel->Owner());
    auto* recorder = widget->Owner().AddComponent<dots::testing::HookRecorder>(journal, "w");
    recorder->recordFrameHooks = false;
    // Proves that the widget is drawn before it is hidden; otherwise an empty frame afterwards
    // would say nothing about the cause.
    ASSERT_EQ(scene.Frame().batches.size(), 1u) << name;
    hide(scene, *widget);
    // Taken after the first frame, which did report a render. A hidden widget must add none to it.
    const int rendersBefore = recorder->renders;
    EXPECT_TRUE(scene.Frame().batches.empty()) << name;
    EXPECT_EQ(recorder->renders, rendersBefore) << name;
  }
}

TEST(UiRenderReport, EveryDrawnObjectHearsOncePerFrame) {
  std::vector<std::string> journal;
  UiScene scene;
  UITexture* widget = scene.AddPicture("w");
  auto* line = widget->Owner().AddComponent<LineRenderer>();  // drawn twice, reported once
  line->SetPosition(0, {-10, 0, 0});
  line->SetPosition(1, {10, 0, 0});
  auto* drawn = widget->Owner().AddComponent<dots::testing::HookRecorder>(journal, "drawn");
  // Has nothing to draw, so it must not be told of a render although it is active and in the
  // scene.
  auto* bare = scene.Add("bare")->AddComponent<dots::testing::HookRecorder>(journal, "bare");
  drawn->recordFrameHooks = bare->recordFrameHooks = false;
  scene.Frame(3);
  EXPECT_EQ(drawn->renders, 3);
  EXPECT_EQ(bare->renders, 0);
}

// --- alpha and clipping ---------------------------------------------------

TEST(UiRenderAlpha, AlphaMultipliesDownThePanelChain) {
  UiScene scene;
  UIPanel* outer = scene.AddPanel("outer", 0);
  outer->alpha = 0.5f;
  UIPanel* inner = scene.AddPanel("inner", 1, &outer->Owner());
  inner->alpha = 0.5f;
  UITexture* widget = scene.AddPicture("w", &inner->Owner());
  widget->color = Color(1.0f, 0.5f, 0.25f, 0.8f);
  // 0.8 of the widget times 0.5 of each of the two panels is 0.2. It can be asked for before any
  // frame is built.
  EXPECT_FLOAT_EQ(widget->FinalAlpha(), 0.2f);
  const auto& list = scene.Frame();
  ASSERT_EQ(list.batches.size(), 1u);
  for (const auto& vertex : list.batches[0].vertices) {
    EXPECT_FLOAT_EQ(vertex.color.a, 0.2f);
    EXPECT_FLOAT_EQ(vertex.color.g, 0.5f);  // colour itself is not faded
  }
}

TEST(UiRenderClip, ClippedPanelsClipAndNestedClipsIntersect) {
  UiScene scene;
  UIPanel* outer = scene.AddPanel("outer", 0, nullptr, {20, 10, 0});
  outer->clipping = UIClipping::AlphaClip;
  // The region is centre x, centre y, width, height in the panel's own space. With the panel at
  // (20, 10) it covers world x -30..70 and y -10..30, which is the pixel rect (70, 20, 100, 40).
  outer->baseClipRegion = Vector4(0, 0, 100, 40);
  scene.AddPicture("a", &outer->Owner());
  UIPanel* inner = scene.AddPanel("inner", 1, &outer->Owner());
  inner->clipping = UIClipping::SoftClip;
  // Inner sits at (20, 10) too, so this region covers world x 0..100 and y -40..60. What it shares
  // with outer is x 0..70 and y -10..30, or (100, 20, 70, 40) in pixels.
  inner->baseClipRegion = Vector4(30, 0, 100, 100);
  scene.AddPicture("b", &inner->Owner());
  UIPanel* plain = scene.AddPanel("plain", 2, &inner->Owner());  // no clip of its own: inherits
  scene.AddPicture("c", &plain->Owner());

  const auto& list = scene.Frame();
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_TRUE(list.batches[0].clipped);
  EXPECT_EQ(list.batches[0].clip, Rect(70, 20, 100, 40));
  EXPECT_EQ(list.batches[1].clip, Rect(100, 20, 70, 40));
  EXPECT_EQ(list.batches[2].clip, Rect(100, 20, 70, 40));
  EXPECT_EQ(inner->DrawClipRect(), Rect(100, 20, 70, 40));
  // The shared area again, but in the panel's own space: its world centre (35, 10) less the
  // panel's position (20, 10) gives (15, 0).
  EXPECT_EQ(inner->FinalClipRegion(), Vector4(15, 0, 70, 40));
  // ClipsContent counts a clip inherited from a panel above, while IsClipping asks about the
  // panel's own setting.
  EXPECT_TRUE(plain->ClipsContent());
  EXPECT_FALSE(plain->IsClipping());

  // The clip offset moves the region; a region-only panel does not clip.
  outer->clipOffset = Vector2(-10, 5);
  EXPECT_EQ(outer->FinalClipRegion(), Vector4(-10, 5, 100, 40));
  // Ten units left and five up: x 70 becomes 60, and y 20 becomes 15 because pixels count
  // downwards.
  EXPECT_EQ(outer->DrawClipRect(), Rect(60, 15, 100, 40));
  outer->clipping = UIClipping::ConstrainButDontClip;
  inner->clipping = UIClipping::None;
  scene.Frame();
  for (const auto& batch : scene.stage.LastDrawList().batches) EXPECT_FALSE(batch.clipped);
  // With no clip left in the chain, the rect is the whole screen.
  EXPECT_EQ(plain->DrawClipRect(), Rect(0, 0, 200, 100));
}

TEST(UiPanelRegistry, FindNextUnusedDepthAndDirtyMarks) {
  UiScene scene;
  EXPECT_EQ(UIPanel::NextUnusedDepth(), 0);
  UIPanel* a = scene.AddPanel("a", 3);
  UIPanel* b = scene.AddPanel("b", 7);
  // One above the highest depth in use, 7 + 1, and not the first gap. Once b is disabled it no
  // longer counts, which leaves 3 + 1.
  EXPECT_EQ(UIPanel::NextUnusedDepth(), 8);
  b->SetEnabled(false);
  EXPECT_EQ(UIPanel::NextUnusedDepth(), 4);
  // Neither deep nor mid has a panel, so the search has to climb two levels to reach a.
  platform::SceneObject* deep = scene.Add("deep", scene.Add("mid", &a->Owner()));
  EXPECT_EQ(UIPanel::Find(*deep), a);
  EXPECT_EQ(UIPanel::Find(*scene.root), nullptr);
  EXPECT_EQ(scene.root->ComponentCount(), 1);  // nothing was created on the way
  scene.Frame();
  // Building a frame clears the mark, and RebuildAll sets it again without waiting for a change to
  // the panel.
  EXPECT_FALSE(a->IsDirty());
  UIPanel::RebuildAll();
  EXPECT_TRUE(a->IsDirty());
}

// --- lines ----------------------------------------------------------------

TEST(UiLines, QuadBetweenThePointsWithWidthsAndColours) {
  UiScene scene;
  auto* line = scene.Add("line")->AddComponent<LineRenderer>();
  line->SetPosition(0, {-50, 0, 0});
  line->SetPosition(1, {50, 0, 0});
  line->SetWidth(10, 4);
  line->SetColors(Color::Red(), Color::Blue());
  const auto& list = scene.Frame();
  ASSERT_EQ(list.batches.size(), 1u);
  const auto& batch = list.batches[0];
  EXPECT_EQ(batch.texture, nullptr);
  ASSERT_EQ(batch.vertices.size(), 4u);
  // The wider end decides the height: 10 units around pixel y 50 run from 45 to 55, and x -50..50
  // becomes 50..150.
  EXPECT_EQ(Bounds(batch), Rect(50, 45, 100, 10));
  EXPECT_NEAR(batch.vertices[3].position.y - batch.vertices[2].position.y, 4.0f, 1e-4f);  // thinner end
  // The first two vertices belong to the starting point and the last two to the end, each pair
  // with its own colour and width.
  EXPECT_EQ(batch.vertices[0].color, Color::Red());
  EXPECT_EQ(batch.vertices[2].color, Color::Blue());

  // Local points follow the object's rotation; both points at the origin draw nothing.
  line->useWorldSpace = false;
  line->SetWidth(4, 4);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {50, 0, 0});
  // The quarter turn sends the end (50, 0) to (0, 50), so the line rises from the centre to the
  // top of the screen: pixel x 98..102 and y 0..50.
  line->Owner().SetLocalEulerAngles({0, 0, 90});
  const Rect upright = Bounds(scene.Frame().batches.at(0));
  EXPECT_NEAR(upright.x, 98.0f, 1e-3f);
  EXPECT_NEAR(upright.y, 0.0f, 1e-3f);
  EXPECT_NEAR(upright.width, 4.0f, 1e-3f);
  EXPECT_NEAR(upright.height, 50.0f, 1e-3f);
  line->SetPosition(1, {0, 0, 0});
  EXPECT_TRUE(scene.Frame().batches.empty());
}

TEST(UiLines, RenderOrderPlacesLinesAmongTheDrawCalls) {
  UiScene scene;
  scene.AddPicture("picture");
  UITexture* dot = scene.AddPicture("dot");
  dot->depth = 1;
  auto* line = scene.Add("line")->AddComponent<LineRenderer>();
  line->SetPosition(0, {-50, 0, 0});
  line->SetPosition(1, {50, 0, 0});
  line->sharedMaterial = Material::Create(Shader::Find("Unlit/Transparent Colored"));
  // Higher than the queues of the widgets' draw calls, so the line lands on top of both.
  line->sharedMaterial->renderQueue = 5000;
  scene.Frame();
  EXPECT_EQ(scene.BatchTextures(), (std::vector<std::string>{"picture", "dot", "-"}));
  // Draw calls are numbered upwards from StartingRenderQueue in draw order; dot is in the second
  // one, hence + 1.
  EXPECT_EQ(dot->DrawCallRenderQueue(), UIPanel::StartingRenderQueue + 1);

  // This equals StartingRenderQueue, the number of the first draw call. The line still comes after
  // the picture, so on equal queues the widget goes first.
  line->sharedMaterial->renderQueue = dot->DrawCallRenderQueue() - 1;  // just beneath the dots
  scene.Frame();
  EXPECT_EQ(scene.BatchTextures(), (std::vector<std::string>{"picture", "-", "dot"}));

  // Gives up the fixed number and lets the shader's queue decide the place.
  line->sharedMaterial->renderQueue = Material::FromShader;
  line->sharedMaterial->shader = Shader::Find("Unlit/Texture");  // geometry: before all widgets
  scene.Frame();
  EXPECT_EQ(scene.BatchTextures(), (std::vector<std::string>{"-", "picture", "dot"}));
}

TEST(UiLines, ClippedAndFadedByThePanelAbove) {
  UiScene scene;
  UIPanel* panel = scene.AddPanel("panel", 0);
  panel->clipping = UIClipping::AlphaClip;
  panel->baseClipRegion = Vector4(0, 0, 50, 50);
  panel->alpha = 0.5f;
  auto* line = scene.Add("line", &panel->Owner())->AddComponent<LineRenderer>();
  // Reaches beyond the 50 x 50 window on both sides, so the line is partly visible and its batch
  // must carry the clip.
  line->SetPosition(0, {-90, 0, 0});
  line->SetPosition(1, {90, 0, 0});
  const auto& list = scene.Frame();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_TRUE(list.batches[0].clipped);
  EXPECT_EQ(list.batches[0].clip, Rect(75, 25, 50, 50));
  EXPECT_FLOAT_EQ(list.batches[0].vertices[0].color.a, 0.5f);
}

// --- drawing through a device --------------------------------------------

class CountingDevice final : public platform::RenderDevice {
 public:
  // Matches the default screen size of UiScene.
  int Width() const override { return 200; }
  int Height() const override { return 100; }
  void Draw(const platform::DrawList& list) override {
    ++draws;
    lastBatches = list.batches.size();
  }
  // Nothing here looks at pixels, so there are none to return.
  std::vector<std::uint8_t> ReadPixels() override { return {}; }
  int draws = 0;
  std::size_t lastBatches = 0;
};

TEST(UiRenderDevice, BuiltEveryFrameDrawnOnlyWhenAsked) {
  std::vector<std::string> journal;
  UiScene scene;
  UITexture* widget = scene.AddPicture("w");
  auto* recorder = widget->Owner().AddComponent<dots::testing::HookRecorder>(journal, "w");
  recorder->recordFrameHooks = false;
  scene.Frame(2);  // no device yet: built, reported, not drawn
  CountingDevice device;
  scene.stage.SetDevice(&device);
  std::vector<int> captured;
  // Frame numbers start at 1 and the first two have passed, so of 3..9 this accepts 3, 6 and 9.
  scene.stage.SetShouldDraw([](int frame) { return frame % 3 == 0; });
  // Called for drawn frames only, which is why the skipped ones are missing from captured.
  scene.stage.SetAfterDraw([&](int frame, platform::RenderDevice&) { captured.push_back(frame); });
  scene.Frame(7);  // frames 3..9
  EXPECT_EQ(device.draws, 3);
  EXPECT_EQ(device.lastBatches, 1u);
  EXPECT_EQ(captured, (std::vector<int>{3, 6, 9}));
  // Renders and builds count all nine frames, including the two without a device and the four that
  // were not drawn.
  EXPECT_EQ(recorder->renders, 9);
  EXPECT_EQ(scene.stage.BuildCount(), 9u);
}

}  // namespace
}  // namespace dots::ui
