/*
 * Checks a progress bar that draws a row of stars joined by segments and fills it up to a fraction
 * or a whole number of items. Drawing comes first and creates the stars and segments; filling then
 * sets the marked count at once, while an animated fill grows the segments over some frames and
 * lights the stars after that. Tests of look and timing use the real stars, and tests of the bar's
 * own logic use stars that merely count the calls they get. The rest covers item counts out of
 * range, odd fill values, hidden bars and templates that make nothing usable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "resources/ResourcesLoaderDefault.h"
#include "scene/ProgressTemplates.h"
#include "shell/registry/EntryPointSlots.h"
#include "sound/MediaPlayer.h"
#include "support/TestEngine.h"
#include "widgets/ProgressBar.h"
#include "widgets/ProgressSegment.h"
#include "widgets/ProgressStar.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Vector3;

// A star that only counts what the bar asks of it, so the bar's own logic shows.
class CountingStar final : public ProgressItemBase {
 public:
  // Lighting without animation and lighting with a pop are counted apart, so a test can tell which
  // of the two the bar asked for.
  void SetFill() override {
    lit = true;
    ++fills;
  }
  void AnimateFill() override {
    lit = true;
    ++pops;
  }
  // The first star marks the start of the bar and stays lit even when it is emptied.
  void SetEmpty() override { lit = _isFirst; }
  // The same size as an ordinary real star, so the spacing comes out alike.
  int GetWidth() const override { return 72; }
  int GetHeight() const override { return 72; }

  bool lit = false;
  int fills = 0;
  int pops = 0;
};

struct BarScene {
  testing::TestEngine t;
  SceneObject* panel = nullptr;

  explicit BarScene(int width = 1920, int height = 1200) : t(1.0 / 60.0, width, height) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    // The slots are static and outlive a scene, so each scene puts in its own loader and player,
    // and does so before a bar is made.
    EntryPointSlots::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
    EntryPointSlots::MediaPlayer = std::make_shared<MediaPlayer>(t.CreateObject("Sounds"), "Sounds/");
    SceneObject* root = t.CreateObject("UI Root");
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    panel = t.CreateObject("Panel", root);
    panel->AddComponent<ui::UIPanel>();
  }

  ProgressBar* Bar(int items) { return ProgressTemplates::MakeBar(*panel, items); }

  ProgressBar* CountingBar(int items) {
    auto* bar = SceneObject::Create("Counting Bar", panel)->AddComponent<ProgressBar>();
    // Both templates and the item count have to be in place before DrawProgressItems, which builds
    // the stars and segments from them.
    bar->ProgressItemTemplate = platform::Template("Star", [](SceneObject& root) { root.AddComponent<CountingStar>(); });
    bar->ProgressSegmentTemplate = ProgressTemplates::MakeSegment();
    bar->ItemsCount = items;
    bar->DrawProgressItems();
    return bar;
  }
};

ProgressStar& Star(ProgressBar& bar, int i) { return *dynamic_cast<ProgressStar*>(bar.ProgressItems.at(i).Get()); }
CountingStar& Counted(ProgressBar& bar, int i) { return *dynamic_cast<CountingStar*>(bar.ProgressItems.at(i).Get()); }
ProgressSegment& Segment(ProgressBar& bar, int i) {
  return *dynamic_cast<ProgressSegment*>(bar.ProgressSegments.at(i).Get());
}
int MarkedWidth(ProgressBar& bar, int i) { return Segment(bar, i).Marked->width; }

// Only for bars made of real stars; those of a counting bar are read through Counted.
std::vector<bool> LitStars(ProgressBar& bar) {
  std::vector<bool> lit;
  for (std::size_t i = 0; i < bar.ProgressItems.size(); ++i) lit.push_back(Star(bar, static_cast<int>(i)).IsLit());
  return lit;
}

TEST(ProgressBar, ABarOfNoItemsOrTooManyIsLeftEmptyWithOneError) {
  struct Case {
    int items;
    const char* says;
  };
  // The last value is the largest 32-bit int, for which the n + 1 stars could not even be counted
  // without overflow, so the limit has to be checked before any arithmetic or building.
  const Case cases[] = {{0, "(0)"}, {-3, "(-3)"}, {10000, "at most 100"}, {2147483647, "at most 100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    BarScene scene;
    ProgressBar* bar = scene.Bar(4);
    // A bar of n items has n + 1 stars, as there is one at the start, and n segments between them:
    // 5 + 4 children.
    ASSERT_EQ(bar->Owner().ChildCount(), 4 + 5);
    bar->ItemsCount = c.items;
    const auto start = std::chrono::steady_clock::now();
    bar->DrawProgressItems();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));  // no hang, not a timing budget
    EXPECT_EQ(bar->Owner().ChildCount(), 0);  // the previous stars are gone at once
    EXPECT_TRUE(bar->ProgressItems.empty());
    EXPECT_FALSE(bar->IsDrawn());
    EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, ProgressBarBase::IncorrectItemsCountMessage));
    EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, c.says));
    bar->FillProgress(0.5f, true);  // nothing to fill, nothing breaks
    bar->FillProgress(1, true);
    // 40 frames are about 0.67 s, longer than a fill takes, so an animation started by mistake
    // would have time to fail or log a second error.
    scene.t.Step(40);
    EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 1);
  }
}

TEST(ProgressBar, TheLimitItselfIsDrawn) {
  BarScene scene;
  ProgressBar* bar = scene.Bar(ProgressBarBase::MaxItemsCount);
  EXPECT_EQ(bar->ProgressItems.size(), 101u);
  EXPECT_EQ(bar->ProgressSegments.size(), 100u);
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0);
}

TEST(ProgressBar, StarsAndSegmentsAreLaidOutCentredBelowTheTopEdge) {
  BarScene scene;
  ProgressBar* bar = scene.Bar(4);
  // 2 % of 1200 below the top; the stars hang from that line.
  EXPECT_EQ(bar->Owner().LocalPosition(), Vector3(0, 600 - 24, 0));
  // Stars stand 1.4 widths apart, 100.8. Five of them centred put star 0 at -201.6 and star 2 at
  // 0, and each segment sits halfway between two stars, the first at -151.2.
  const float step = 1.4f * 72;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Star(*bar, i).Owner().LocalPosition().x, step * (i - 2), 1e-3f);
    EXPECT_EQ(Star(*bar, i).Owner().LocalPosition().y, -36);
    EXPECT_NEAR(Segment(*bar, i).Owner().LocalPosition().x, step * (i - 1.5f), 1e-3f);
    // The depths put the marked part over the unmarked one and both beneath the stars, so the
    // segments' ends pass under them.
    EXPECT_EQ(Segment(*bar, i).Unmarked->width, 46);  // 0.32 x 2 x 72, whole pixels
    EXPECT_EQ(Segment(*bar, i).Unmarked->depth, 34);
    EXPECT_EQ(Segment(*bar, i).Marked->depth, 35);
    EXPECT_EQ(Star(*bar, i).Background->depth, 36);
    EXPECT_EQ(Star(*bar, i).Foreground->depth, 39);
    // The marked part starts at the segment's left end.
    EXPECT_NEAR(Segment(*bar, i).Marked->Owner().LocalPosition().x, -23, 1e-3f);
  }
  // The last star is the larger picture, at the same density.
  EXPECT_EQ(Star(*bar, 4).Background->spriteName, "unmarkedStar_last");
  EXPECT_EQ(Star(*bar, 4).Foreground->spriteName, "markedStar_last");
  EXPECT_EQ(Star(*bar, 4).GetWidth(), 96);
  EXPECT_EQ(Star(*bar, 3).Background->spriteName, "unmarkedStar");
  EXPECT_EQ(LitStars(*bar), (std::vector<bool>{true, false, false, false, false}));

  // A changed layout takes effect when the bar is drawn again. Both offsets swap sign, so the
  // stars now stand up from the line.
  bar->Layout = ProgressBarLayout::BottomOfScreen;
  bar->DrawProgressItems();
  EXPECT_EQ(bar->Owner().LocalPosition(), Vector3(0, -600 + 24, 0));
  EXPECT_EQ(Star(*bar, 0).Owner().LocalPosition().y, 36);
}

TEST(ProgressBar, HalfOfFourGrowsTwoSegmentsThenPopsTheirStars) {
  BarScene scene;
  ProgressBar* bar = scene.Bar(4);
  scene.t.Step();
  bar->FillProgress(0.5f, true);
  // The count is ahead of the picture: it is 2 as soon as the fill is asked for, while the stars
  // wait for their segments.
  EXPECT_EQ(bar->ItemsAlreadyMarked, 2);
  EXPECT_EQ(LitStars(*bar), (std::vector<bool>{true, false, false, false, false}));
  scene.t.StepSeconds(0.25);
  // Half of 46 after a quarter of a second, within two pixels for frame timing. Both segments grow
  // together, not one after the other.
  EXPECT_NEAR(MarkedWidth(*bar, 0), 23, 2);
  EXPECT_NEAR(MarkedWidth(*bar, 1), 23, 2);
  EXPECT_FALSE(Star(*bar, 1).IsLit());
  // The last tick reaches the full width; the stars light the frame after.
  scene.t.StepUntil([&] { return MarkedWidth(*bar, 0) == 46; }, 40);
  EXPECT_EQ(MarkedWidth(*bar, 1), 46);
  // An unfilled segment needs only to have no positive width, so the check does not insist on
  // exactly 0.
  EXPECT_LE(MarkedWidth(*bar, 2), 0);
  EXPECT_LE(MarkedWidth(*bar, 3), 0);
  EXPECT_FALSE(Star(*bar, 1).IsLit());
  scene.t.Step();
  EXPECT_EQ(LitStars(*bar), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(Star(*bar, 1).Animator()->IsPlaying());
  EXPECT_TRUE(Star(*bar, 2).Animator()->IsPlaying());
  EXPECT_FALSE(Star(*bar, 3).Animator()->IsPlaying());
  // The pop grows the lit star and settles back.
  scene.t.StepSeconds(0.18);
  // Read in the middle of the pop. By 0.48 s the scale must be exactly one again, or the star
  // would stay enlarged.
  EXPECT_GT(Star(*bar, 1).Foreground->Owner().LocalScale().x, 1.3f);
  scene.t.StepSeconds(0.3);
  EXPECT_EQ(Star(*bar, 1).Foreground->Owner().LocalScale(), Vector3::One());
  EXPECT_FALSE(Star(*bar, 1).Animator()->IsPlaying());
  // And the appearing sound played.
  bool chirped = false;
  for (const auto& entry : scene.t.engine().GetAudio().AudioLog()) {
    chirped |= entry.Clip.find("click2") != std::string::npos && entry.Event == platform::AudioLogEvent::Start;
  }
  EXPECT_TRUE(chirped);
}

TEST(ProgressBar, EveryNewStarPopsOnceAlthoughEverySegmentCallsBack) {
  BarScene scene;
  ProgressBar* bar = scene.CountingBar(4);
  scene.t.Step();
  bar->FillProgress(1.0f, true);
  scene.t.StepSeconds(0.6);
  // Four segments finish and each one calls back, yet a star may pop only for the first of these
  // calls.
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Counted(*bar, i).lit);
    EXPECT_EQ(Counted(*bar, i).pops, 1);
  }
  EXPECT_EQ(Counted(*bar, 0).pops, 0);  // lit from the start
}

TEST(ProgressBar, FillingToTheSameValueTwiceAnimatesNothing) {
  BarScene scene;
  ProgressBar* bar = scene.CountingBar(4);
  scene.t.Step();
  bar->FillProgress(0.5f, true);
  scene.t.StepSeconds(0.6);
  ASSERT_EQ(Counted(*bar, 2).pops, 1);
  // The bar is already at 2 of 4, so no segment may start a fill, and the pop counts stay at 1.
  bar->FillProgress(0.5f, true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Segment(*bar, i).RunningFill(), nullptr) << i;
  scene.t.StepSeconds(0.6);
  EXPECT_EQ(Counted(*bar, 1).pops, 1);
  EXPECT_EQ(Counted(*bar, 2).pops, 1);
  EXPECT_TRUE(Counted(*bar, 2).lit);
  EXPECT_FALSE(Counted(*bar, 3).lit);
}

TEST(ProgressBar, MarkedItemsFormEqualsTheFraction) {
  BarScene scene;
  ProgressBar* byItems = scene.Bar(4);
  ProgressBar* byFraction = scene.Bar(4);
  scene.t.Step();
  // An int is a number of items and a float a fraction, so 2 of 4 equals 0.5f. The type matters
  // most for one: 1 means a single item, 1.0f the whole bar.
  byItems->FillProgress(2, false);
  byFraction->FillProgress(0.5f, false);
  scene.t.Step(3);
  EXPECT_EQ(LitStars(*byItems), LitStars(*byFraction));
  EXPECT_EQ(LitStars(*byItems), (std::vector<bool>{true, true, true, false, false}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(MarkedWidth(*byItems, i), MarkedWidth(*byFraction, i)) << i;
  EXPECT_EQ(Star(*byItems, 1).Animator()->IsPlaying(), false);  // no pop without animation
}

TEST(ProgressBar, EveryWholeCountReachesItsStar) {
  // Many of these fractions have no exact float, 7 of 10 for instance, and cutting off such a
  // product could land one star short. Each count from 0 to n must come out as itself.
  for (int n : {3, 7, 10, 30, 100}) {
    BarScene scene;
    ProgressBar* bar = scene.CountingBar(n);
    for (int m = 0; m <= n; ++m) {
      bar->FillProgress(m, false);
      ASSERT_EQ(bar->ItemsAlreadyMarked, m) << m << " of " << n;
    }
  }
}

TEST(ProgressBar, GoingBackAndOutOfRangeValues) {
  BarScene scene;
  ProgressBar* bar = scene.CountingBar(4);
  scene.t.Step();
  bar->FillProgress(1.0f, false);
  scene.t.Step(3);
  // 0.25 x 4 = 1. The stars are checked without a step in between, as going back does not wait for
  // a frame.
  bar->FillProgress(0.25f, false);  // back to star 1: those after go dark at once
  EXPECT_TRUE(Counted(*bar, 1).lit);
  EXPECT_FALSE(Counted(*bar, 2).lit);
  EXPECT_FALSE(Counted(*bar, 4).lit);
  // Values above 1 count as full, and NaN and negative ones as empty, none of them with an error
  // in the log.
  bar->FillProgress(7.5f, false);
  EXPECT_EQ(bar->ItemsAlreadyMarked, 4);
  scene.t.Step(3);
  EXPECT_TRUE(Counted(*bar, 4).lit);
  bar->FillProgress(std::nanf(""), false);
  EXPECT_EQ(bar->ItemsAlreadyMarked, 0);
  bar->FillProgress(-2.0f, false);
  EXPECT_EQ(bar->ItemsAlreadyMarked, 0);
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0);
}

TEST(ProgressBar, AHiddenBarIsNotFilled) {
  BarScene scene;
  ProgressBar* bar = scene.CountingBar(4);
  bar->Owner().SetActive(false);
  // The call is dropped and not kept for later: the count is still 0, and the bar has to be filled
  // again once it is shown.
  bar->FillProgress(1.0f, true);
  EXPECT_EQ(bar->ItemsAlreadyMarked, 0);
  bar->Owner().SetActive(true);
  bar->FillProgress(0.5f, true);
  EXPECT_EQ(bar->ItemsAlreadyMarked, 2);
}

TEST(ProgressBar, ATemplateWithoutItsComponentSaysSo) {
  BarScene scene;
  auto* bar = SceneObject::Create("Bar", scene.panel)->AddComponent<ProgressBar>();
  // This template makes an object but adds no component, so the bar finds no star on it and has to
  // give up drawing.
  bar->ProgressItemTemplate = platform::Template("Nothing", [](SceneObject&) {});
  bar->ProgressSegmentTemplate = ProgressTemplates::MakeSegment();
  bar->ItemsCount = 3;
  bar->DrawProgressItems();
  EXPECT_TRUE(bar->ProgressItems.empty());
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "makes no star or segment"));
  // Filling a bar that could not be drawn, then running long enough for a whole animation, must
  // get through without a crash.
  bar->FillProgress(1.0f, true);
  scene.t.Step(40);
}

}  // namespace
}  // namespace dots
