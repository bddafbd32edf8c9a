// The content as it ships in assets/: the catalogues follow the rules that
// make a puzzle playable by a small child, and every picture, sound and data
// file that the game asks for is there, of the size it is drawn at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "game/PuzzleCatalogue.h"
#include "platform/assets/SpriteSheetDescription.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "resources/GraphicCoefficient.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/EntryPointBase.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;

constexpr double MinSpacing = 70;  // a dot is about 56 units wide; captions must not collide
constexpr double Left = 100, Right = 1150, Top = 70, Bottom = 690;  // clear of the buttons at the edges

struct Point {
  double x, y;
};

// The points stand in drawing order. The closing edge from the last dot back to the first is
// implied and not stored.
struct Puzzle {
  std::string category, bg, name;
  std::vector<Point> points;
};

// The sign tells on which side of the line through o and a the point b lies; zero means that the
// three are in line. For (0,0), (1,0), (0,1) it is 1 * 1 - 0 * 0 = 1, and swapping a and b gives
// -1.
double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Segments ab and cd meet (touching counts).
bool Meet(Point a, Point b, Point c, Point d) {
  // d1 and d2 place a and b against the line through c and d; d3 and d4 place c and d against the
  // line through a and b. Opposite signs in both pairs mean a true crossing: for (0,0)-(2,2) and
  // (0,2)-(2,0) they are -4, 4, 4, -4. One pair alone is not enough, as a segment can cross the
  // other's line beyond its ends.
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // Covers what the strict signs above leave out: an end that lies on the other segment. A zero
  // cross product only puts r on the endless line through p and q, so the box test must also hold
  // it between them.
  auto on = [](Point p, Point q, Point r, double cross) {
    return cross == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
}

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store().SetRoot(DOTS_ASSETS_DIR);
    EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
  }
  platform::ResourceStore& store() { return t.engine().GetResources(); }

  // Flattens a catalogue into one list, category by category. A catalogue that cannot be loaded
  // gives an empty list and no failure here, so the callers check how much they got.
  std::vector<Puzzle> Read(std::string_view path) {
    std::vector<Puzzle> puzzles;
    const auto root = PuzzleCatalogue::Load(path);
    if (!root) return puzzles;
    for (const auto& category : PuzzleCatalogue::Categories(*root, path)) {
      std::vector<TaskModel> tasks;
      PuzzleCatalogue::AppendTasks(category, category.name, path, tasks);
      for (const TaskModel& task : tasks) {
        Puzzle puzzle{task.CategoryName, task.BackgroundName, task.ThingName, {}};
        for (const auto& point : task.Dots) {
          // A point that is no array or has fewer than two entries is reported and left out, which
          // shifts the dot numbers in later messages.
          EXPECT_TRUE(point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number())
              << task.ThingName << ": " << point.dump();
          if (point.is_array() && point.size() >= 2)
            puzzle.points.push_back({point[0].get<double>(), point[1].get<double>()});
        }
        puzzles.push_back(std::move(puzzle));
      }
    }
    return puzzles;
  }

  // The picture at `path` exists and is `width` x `height` pixels.
  void ExpectPicture(const std::string& path, int width, int height) {
    // ASSERT_NE leaves only this helper, not the test that called it, so one run of a loop over
    // the catalogue names every missing picture.
    const auto texture = store().LoadTexture(path);
    ASSERT_NE(texture, nullptr) << "missing picture " << path;
    EXPECT_EQ(texture->Width(), width) << path;
    EXPECT_EQ(texture->Height(), height) << path;
    store().Release(*texture);
  }
  void ExpectSound(const std::string& name) {
    const auto clip = store().LoadAudioClip("Sounds/" + name);
    ASSERT_NE(clip, nullptr) << "missing sound Sounds/" << name;
    EXPECT_LT(clip->Length(), 2.5f) << name;
    store().Release(*clip);
  }

  testing::TestEngine t;
};

TEST_F(ContentTest, EveryOutlineIsPlayable) {
  const auto puzzles = Read(PuzzleCatalogue::MainPath);
  std::map<std::string, std::vector<const Puzzle*>> byCategory;
  // The map holds pointers into puzzles, which is const and outlives it. Pushing in list order
  // keeps the catalogue's order within a category, which the comparison of neighbours needs: 8, 8,
  // 12 dots pass, while 8, 12, 10 fail at the last.
  for (const Puzzle& puzzle : puzzles) byCategory[puzzle.category].push_back(&puzzle);
  EXPECT_GE(byCategory.size(), 6u);
  for (const auto& [category, list] : byCategory) {
    EXPECT_GE(list.size(), 6u) << category;
    for (std::size_t i = 1; i < list.size(); ++i) {
      EXPECT_LE(list[i - 1]->points.size(), list[i]->points.size()) << category << ": fewer dots first";
    }
  }
  for (const Puzzle& p : puzzles) {
    const std::string name = p.category + "/" + p.name;
    const std::size_t n = p.points.size();
    EXPECT_GE(n, 8u) << name;
    EXPECT_LE(n, 30u) << name;
    for (std::size_t i = 0; i < n; ++i) {
      const Point a = p.points[i];
      EXPECT_TRUE(a.x >= Left && a.x <= Right && a.y >= Top && a.y <= Bottom) << name << " dot " << i;
      // j starts after i, so each pair is measured once: 30 dots give 435 pairs. Dots at (100,100)
      // and (150,150) are 70.7 apart and pass; (100,100) and (140,150) are 64.0 apart and fail.
      for (std::size_t j = i + 1; j < n; ++j) {
        EXPECT_GE(std::hypot(a.x - p.points[j].x, a.y - p.points[j].y), MinSpacing)
            << name << " dots " << i << ", " << j;
      }
    }
    // No two edges of the closed outline meet, apart from neighbours at their shared dot.
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) {
        // Edge i runs from dot i to dot i + 1, and the modulo leads the last edge back to dot 0.
        // Neighbouring edges share a dot, and since Meet counts touching they would fail in every
        // good outline. With 8 dots, edge 7 ends where edge 0 begins, so that pair is left out
        // too.
        if (j == i + 1 || (i == 0 && j == n - 1)) continue;
        EXPECT_FALSE(Meet(p.points[i], p.points[(i + 1) % n], p.points[j], p.points[(j + 1) % n]))
            << name << " crosses itself: edges " << i << " and " << j;
      }
    }
  }
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
}

TEST_F(ContentTest, EveryPuzzleHasItsBackgroundPictureIconAndSpokenName) {
  // The picture is drawn at its pixel size divided by the coefficient over
  // the whole design area (1875 x 1125), so that it lies under the outline.
  const float coefficient = GraphicCoefficient::GetCoefficient();
  // The 1875 x 1125 pixels expected below fit the design area only at a coefficient of 1.
  EXPECT_EQ(coefficient, 1.0f);
  std::set<std::string> categories;
  const auto puzzles = Read(PuzzleCatalogue::MainPath);
  ASSERT_FALSE(puzzles.empty());
  for (const Puzzle& p : puzzles) {
    ExpectPicture("Images/Backgrounds/" + p.bg + "_bg_1920x1200", 1920, 1200);
    ExpectPicture("Images/Things/" + p.category + "/" + p.name, 1875, 1125);
    ExpectSound("Things/" + p.category + "/" + p.name);
    categories.insert(p.category);
  }
  for (const std::string& category : categories) ExpectPicture("Images/Categories/" + category, 256, 256);
}

TEST_F(ContentTest, TheExerciseCatalogueHasKnownCategoriesAndOneUnknown) {
  std::set<std::string> known;
  for (const Puzzle& p : Read(PuzzleCatalogue::MainPath)) known.insert(p.category);
  const auto exercises = Read("VanteloDotsJson/vantelo_dots_1250x751");
  ASSERT_GE(exercises.size(), 4u);
  // Counts puzzles and not categories: two exercises in one unknown category would give 2 and
  // fail. The entry has to stay in the data, because the exercise tests use it to provoke the
  // unknown-category error.
  const auto unknown =
      std::count_if(exercises.begin(), exercises.end(), [&](const Puzzle& p) { return known.count(p.category) == 0; });
  EXPECT_EQ(unknown, 1);
  for (const Puzzle& p : exercises) {
    EXPECT_GE(p.points.size(), 8u) << p.name;
    ExpectPicture("Images/Things/" + p.category + "/" + p.name, 1875, 1125);
  }
}

// The sprites of an atlas, by name; none missing, none overlapping its neighbours' gutters.
std::map<std::string, platform::SpriteInfo> AtlasSprites(platform::ResourceStore& store, const std::string& path) {
  std::map<std::string, platform::SpriteInfo> byName;
  const auto meta = store.ReadFile(path + ".png.meta");
  EXPECT_TRUE(meta.has_value()) << path;
  if (!meta) return byName;
  const auto sprites = platform::SpriteSheetDescription::ParseSpritesRect(
      std::string_view(reinterpret_cast<const char*>(meta->data()), meta->size()));
  EXPECT_TRUE(sprites.has_value()) << path;
  for (const auto& sprite : sprites.value_or(std::vector<platform::SpriteInfo>{})) {
    // Compares each sprite with those already stored. A gap in one direction is enough: after a
    // sprite at x = 0 with a width of 64, the next is apart from x = 66 on, whatever their rows.
    for (const auto& [name, other] : byName) {
      // Two pixels of clear gutter between any two sprites, so filtering never bleeds.
      const bool apart = sprite.Rect.x >= other.Rect.x + other.Rect.width + 2 ||
                         other.Rect.x >= sprite.Rect.x + sprite.Rect.width + 2 ||
                         sprite.Rect.y >= other.Rect.y + other.Rect.height + 2 ||
                         other.Rect.y >= sprite.Rect.y + sprite.Rect.height + 2;
      EXPECT_TRUE(apart) << path << ": " << sprite.Name << " and " << name;
    }
    byName[sprite.Name] = sprite;
  }
  return byName;
}

TEST_F(ContentTest, TheInterfaceAtlasesHoldEverySpriteTheScreensDraw) {
  // Names are matched exactly, so they are written here as the atlases spell them, capitals
  // included.
  const std::map<std::string, std::vector<std::string>> needed = {
      {"UI/Game",
       {"dot", "line", "hand", "next", "previous", "home", "settings", "more_games", "rate_us", "ribbon",
        "panel_background", "selected"}},
      {"UI/ChildLock", {"balloon", "1", "2", "3", "singular_suffix", "plural_suffix"}},
      {"UI/Settings",
       {"Background", "RadiobuttonTopBackground", "RadiobuttonBotomBackground", "radio_on", "radio_off", "check_on",
        "check_off"}},
      {"UI/PopUp", {"frame", "backdrop", "button_yes", "button_no", "close"}},
      {"UI/Progress", {"unmarkedStar", "unmarkedStar_last", "markedStar", "markedStar_last"}},
  };
  for (const auto& [atlas, names] : needed) {
    const auto sprites = AtlasSprites(store(), atlas);
    const auto picture = store().LoadTexture(atlas);
    ASSERT_NE(picture, nullptr) << atlas;
    for (const std::string& name : names) {
      const auto found = sprites.find(name);
      ASSERT_NE(found, sprites.end()) << atlas << " has no sprite " << name;
      const auto& rect = found->second.Rect;
      EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= picture->Width() &&
                  rect.y + rect.height <= picture->Height())
          << atlas << ": " << name << " lies outside the picture";
    }
    store().Release(*picture);
  }
  ExpectPicture("Images/Splash/splash", 1920, 1200);
  EXPECT_NE(store().LoadTexture("Images/Splash/loading"), nullptr);
}

TEST_F(ContentTest, TheAppCatalogueNamesOnlyAppsWithIconsAndPromotionPictures) {
  const auto text = store().LoadText("AppsData");
  ASSERT_NE(text, nullptr);
  // With exceptions switched off, text that is not JSON gives a discarded value, which is no
  // object, so the next line reports it. The checks with contains come before [] because data is
  // const, and a const lookup of an absent key has no defined result.
  const auto data = nlohmann::json::parse(text->Text(), nullptr, false);
  ASSERT_TRUE(data.is_object());
  ASSERT_TRUE(data.contains("buldsRelations") && data["buldsRelations"].is_array());
  ASSERT_TRUE(data.contains("apps") && data["apps"].is_array());
  std::set<std::string> builds;
  for (const auto& relation : data["buldsRelations"]) {
    for (const char* key : {"full", "free"}) {
      if (!relation.contains(key)) continue;
      builds.insert(relation[key].get<std::string>());
      EXPECT_TRUE(relation.contains("platform") && relation.contains("storeName")) << relation.dump();
    }
  }
  const auto icons = AtlasSprites(store(), "UI/AppIcons");
  std::set<std::string> apps, promoted, listed;
  bool hostApp = false;
  for (const auto& app : data["apps"]) {
    const std::string shortName = app.value("shortName", "");
    apps.insert(shortName);
    hostApp |= shortName == "vantelo";
    ASSERT_TRUE(app.contains("default")) << shortName;
    const auto& defaults = app["default"];
    EXPECT_TRUE(icons.count(defaults.value("icon", "")) == 1) << shortName << " has no icon sprite";
    for (const char* list : {"relatedApps", "otherApps", "promo"}) {
      for (const auto& name : defaults.value(list, nlohmann::json::array())) {
        // Names are only collected here, because a list may name an app that comes later in the
        // array; they are compared once all apps are known. A promoted app goes into both sets and
        // needs a picture as well.
        listed.insert(name.get<std::string>());
        if (std::string(list) == "promo") promoted.insert(name.get<std::string>());
      }
    }
    for (const auto& [key, build] : app.items()) {
      // Every other key of an app is taken for a build name, so a new plain field in the data
      // would be reported as an unknown build unless it is excluded here.
      if (key == "shortName" || key == "default") continue;
      EXPECT_EQ(builds.count(key), 1u) << shortName << ": unknown build " << key;
      EXPECT_TRUE(build.contains("id")) << shortName << " " << key;
    }
  }
  EXPECT_TRUE(hostApp);
  for (const std::string& name : listed) EXPECT_EQ(apps.count(name), 1u) << "a list names the unknown app " << name;
  for (const std::string& name : promoted) EXPECT_NE(store().LoadTexture("Promotion/" + name), nullptr) << name;
}

}  // namespace
}  // namespace dots
