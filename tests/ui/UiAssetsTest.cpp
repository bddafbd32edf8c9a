/*
 * Loads atlases, shaders and fonts from files made in a temporary folder and checks the resulting
 * vertices, label layout and log warnings. The base fixture writes an atlas and points the
 * resource root at the folder before a test body runs; the label fixture adds a copy of a system
 * font and skips its tests where that font is absent. Tests change a component's fields and then
 * ask the scene for a frame, whose batches show the effect. Failure cases draw many frames and
 * still expect a single warning for a given cause.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/assets/ResourceStore.h"
#include "platform/log/Log.h"
#include "platform/ui/Shader.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "support/TempFolder.h"

namespace dots::ui {
namespace {

using platform::LogLevel;
using platform::Rect;
using platform::Vector2;
using testing::Bounds;
using testing::UiScene;

namespace fs = std::filesystem;

const fs::path SystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Output callback for stb_image_write, with the target string passed as the context. It appends,
// so the picture comes out whole in however many pieces it is handed over.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Every byte is 200, alpha included, so the picture is one even, partly transparent grey. The last
// argument of the writer is the length of a row in bytes, 4 for each pixel.
std::string Png(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 200);
  std::string out;
  stbi_write_png_to_func(Append, &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

// A 64 x 32 atlas: "left" and "right", 32 x 32 each.
constexpr const char* AtlasMeta =
    "  spritePixelsToUnits: 100\n  sprites:\n"
    "  - name: left\n    rect:\n      x: 0\n      y: 0\n      width: 32\n      height: 32\n"
    "  - name: right\n    rect:\n      x: 32\n      y: 0\n      width: 32\n      height: 32\n";

// Counts entries rather than testing for one, so that callers can tell a warning given once from
// one repeated on each frame. Entries of other levels are passed over even if their text matches.
int WarningsContaining(const dots::testing::TestEngine& t, const std::string& text) {
  int count = 0;
  for (const auto& entry : const_cast<dots::testing::TestEngine&>(t).Log().Entries()) {
    if (entry.level == LogLevel::Warning && entry.text.find(text) != std::string::npos) ++count;
  }
  return count;
}

// The folder is declared before the scene, so it is made first and destroyed last: the files
// outlive the engine that reads them.
class UiAssets : public ::testing::Test {
 protected:
  UiAssets() {
    folder.Write("UI/Atlas.png", Png(64, 32));
    folder.Write("UI/Atlas.png.meta", AtlasMeta);
    scene.t.engine().GetResources().SetRoot(folder.Path());
  }

  dots::testing::TempFolder folder;
  UiScene scene;
};

// --- sprites --------------------------------------------------------------

TEST_F(UiAssets, SpriteFromAnAtlasGetsItsUvsAndPixelSize) {
  auto atlas = UIAtlas::Load("UI/Atlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->GetListOfSprites(), (std::vector<std::string>{"left", "right"}));
  UISprite* sprite = scene.Add("sprite")->AddComponent<UISprite>();
  sprite->atlas = atlas;
  sprite->spriteName = "right";
  // Takes the size from the sprite's 32 x 32 rectangle in the atlas, not from the 64 x 32 picture.
  sprite->MakePixelPerfect();
  EXPECT_EQ(sprite->width, 32);
  EXPECT_EQ(sprite->height, 32);
  EXPECT_EQ(sprite->SourceSize(), Vector2(32, 32));

  const auto& list = scene.Frame();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, atlas->Texture());
  // "right" starts at pixel 32 of 64, so u runs from 32 / 64 = 0.5 to 1. It fills the picture's
  // height, and v grows downwards, so the bottom edge has v = 1 and the top edge v = 0.
  const auto& v = list.batches[0].vertices;
  EXPECT_EQ(v[0].uv, Vector2(0.5f, 1.0f));  // bottom-left
  EXPECT_EQ(v[2].uv, Vector2(1.0f, 0.0f));  // top-right
  // Centred on the 200 x 100 screen: 100 - 16 = 84 and 50 - 16 = 34.
  EXPECT_EQ(Bounds(list.batches[0]), Rect(84, 34, 32, 32));

  // Sliced: the borders keep their pixels when stretched.
  UISpriteData framed{"frame", Rect{0, 0, 32, 32}};
  framed.borderLeft = framed.borderRight = framed.borderTop = framed.borderBottom = 8;
  atlas->AddSprite(framed);
  sprite->spriteName = "frame";
  sprite->type = UISprite::Type::Sliced;
  sprite->SetDimensions(100, 60);
  const auto& sliced = scene.Frame().batches.at(0).vertices;
  // Nine pieces of four vertices: four corners, four edges and the middle.
  ASSERT_EQ(sliced.size(), 36u);
  // The corner stays 8 pixels wide and high although the sprite is now 100 x 60. The y difference
  // is negative because draw-list y grows downwards.
  EXPECT_EQ(sliced[2].position - sliced[0].position, Vector2(8, -8));  // bottom-left corner piece
  // The same 8 pixels as a share of the 64 x 32 picture: 8 / 64 = 0.125 and 8 / 32 = 0.25.
  EXPECT_EQ(sliced[2].uv - sliced[0].uv, Vector2(0.125f, -0.25f));

  // The page releasing the atlas picture: nothing is drawn, nothing is said.
  const int warnings = scene.t.Log().Count(LogLevel::Warning);
  atlas->spriteMaterial->mainTexture = nullptr;
  EXPECT_TRUE(scene.Frame().batches.empty());
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Warning), warnings);
}

TEST_F(UiAssets, MissingSpriteNameDrawsNothingAndWarnsOncePerName) {
  UISprite* sprite = scene.Add("sprite")->AddComponent<UISprite>();
  sprite->atlas = UIAtlas::Load("UI/Atlas");
  sprite->spriteName = "nowhere";
  // Twenty frames meet the same unknown name, so a warning given on each frame would be counted 20
  // times below.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(scene.Frame().batches.empty());
  EXPECT_EQ(WarningsContaining(scene.t, "no sprite \"nowhere\""), 1);
  // A new unknown name gets a warning of its own, and a known name afterwards makes the same
  // sprite draw again.
  sprite->spriteName = "elsewhere";
  scene.Frame(5);
  EXPECT_EQ(WarningsContaining(scene.t, "no sprite \"elsewhere\""), 1);
  sprite->spriteName = "left";
  EXPECT_EQ(scene.Frame().batches.size(), 1u);
}

TEST_F(UiAssets, AtlasWithoutPictureOrDescriptionWarns) {
  EXPECT_EQ(UIAtlas::Load("UI/Missing"), nullptr);
  EXPECT_EQ(WarningsContaining(scene.t, "UI/Missing"), 1);
  // A picture without a .meta file still gives an atlas, though one with no sprites, whereas a
  // missing picture gives null.
  folder.Write("UI/Bare.png", Png(8, 8));
  auto bare = UIAtlas::Load("UI/Bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->Sprites().empty());
  EXPECT_EQ(WarningsContaining(scene.t, "no sprite description"), 1);
}

TEST_F(UiAssets, ShadersComeFromTheRegistry) {
  const Shader* shader = Shader::Find("Unlit/Transparent Colored");
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->RenderQueue(), Shader::TransparentQueue);
  // A second lookup has to return the same object, as the pointers are compared.
  EXPECT_EQ(Shader::Find("Unlit/Transparent Colored"), shader);
  EXPECT_EQ(Shader::Find("Custom/Glow"), nullptr);
  // The repeated lookup is there for the count below: an unknown shader is reported once, not on
  // each call.
  EXPECT_EQ(Shader::Find("Custom/Glow"), nullptr);
  EXPECT_EQ(WarningsContaining(scene.t, "Custom/Glow"), 1);
  EXPECT_EQ(Material(shader).RenderQueue(), 3000);
  // A material without a shader falls back to the same queue as the transparent shader.
  EXPECT_EQ(Material(nullptr).RenderQueue(), 3000);
}

// --- labels ---------------------------------------------------------------

TEST_F(UiAssets, LabelWithAMissingFontDrawsNothingAndWarnsOnce) {
  // Two labels share the missing font, so the single warning expected below is for the font and
  // not for each label.
  for (int i = 0; i < 2; ++i) {
    UILabel* label = scene.Add("label" + std::to_string(i))->AddComponent<UILabel>();
    label->fontName = "Absent";
    label->text = "12";
  }
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(scene.Frame().batches.empty());
  EXPECT_EQ(WarningsContaining(scene.t, "Fonts/Absent"), 1);

  // A file that exists but can't be read as a font is treated like a missing one: nothing stops,
  // and three frames give one warning.
  folder.Write("Fonts/Broken.ttf", "not a font at all, only text");
  UILabel* broken = scene.Add("broken")->AddComponent<UILabel>();
  broken->fontName = "Broken";
  broken->text = "x";
  scene.Frame(3);
  EXPECT_EQ(WarningsContaining(scene.t, "Fonts/Broken"), 1);
}

TEST_F(UiAssets, AMissingOrRefusedFontGivesWayToTheFirstFallbackThatIsAFont) {
  if (!fs::exists(SystemFont)) GTEST_SKIP() << "needs " << SystemFont << " (Debian package fonts-dejavu-core)";
  folder.Write("NotAFont.ttf", "only text");
  // The first two entries have to be passed over, one because the file is absent and one because
  // its content is not a font, before the third is taken.
  UIFont::SetFallbackFiles({folder / "Missing.ttf", folder / "NotAFont.ttf", SystemFont});
  folder.Write("Fonts/Broken.ttf", "not a font at all, only text");
  for (const char* name : {"Absent", "Broken"}) {
    UILabel* label = scene.Add(name)->AddComponent<UILabel>();
    label->fontName = name;
    label->text = "12";
  }
  EXPECT_EQ(scene.Frame().batches.size(), 2u);  // each label in its font's atlas
  for (const char* file : {"Fonts/Absent", "Fonts/Broken"}) {
    EXPECT_EQ(WarningsContaining(scene.t, file), 1) << file;
  }
  // One for each of the two font names, since each is replaced separately.
  EXPECT_EQ(WarningsContaining(scene.t, "its labels use " + std::string(SystemFont)), 2);
}

class UiLabels : public UiAssets {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests below can rely on
  // Fonts/Test.ttf being there.
  void SetUp() override {
    if (!fs::exists(SystemFont)) GTEST_SKIP() << "needs " << SystemFont << " (Debian package fonts-dejavu-core)";
    fs::create_directories(folder / "Fonts");
    fs::copy_file(SystemFont, folder / "Fonts/Test.ttf");
  }

  UILabel* AddLabel(const std::string& text, int size = 20) {
    UILabel* label = scene.Add("label")->AddComponent<UILabel>();
    label->fontName = "Test";
    label->fontSize = size;
    label->text = text;
    return label;
  }
};

TEST_F(UiLabels, TextMakesGlyphQuadsOnTheFontPicture) {
  UILabel* label = AddLabel("Hi 7");
  label->color = platform::Color::Red();
  const auto& list = scene.Frame();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].vertices.size(), 12u);  // H, i, 7; the blank has no quad
  EXPECT_EQ(list.batches[0].vertices[0].color, platform::Color::Red());
  EXPECT_EQ(label->height, 20);  // one line is fontSize high
  EXPECT_GT(label->width, 20);
  const Rect text = Bounds(list.batches[0]);
  // The label is centred on the screen's middle (100, 50) and 20 high, so its box runs from y = 40
  // to 60. The checks allow one pixel on each side for glyph edges that stick out.
  const Rect box{100.0f - static_cast<float>(label->width) / 2, 40, static_cast<float>(label->width), 20};
  EXPECT_GE(text.x, box.x - 1);
  EXPECT_LE(text.XMax(), box.XMax() + 1);
  EXPECT_GE(text.y, box.y - 1);
  EXPECT_LE(text.YMax(), box.YMax() + 1);

  // The glyphs were really rasterised into the picture.
  const auto& picture = list.batches[0].texture;
  ASSERT_NE(picture, nullptr);
  int inked = 0;
  // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 reads alpha alone.
  // More than half opaque counts as ink.
  for (std::size_t i = 3; i < picture->Pixels().size(); i += 4) inked += picture->Pixels()[i] > 128 ? 1 : 0;
  EXPECT_GT(inked, 50);

  // A second label of the same font and size shares the picture and the batch.
  AddLabel("8")->Owner().SetLocalPosition({0, -30, 0});
  EXPECT_EQ(scene.Frame().batches.size(), 1u);
}

TEST_F(UiLabels, LinesBreakAtNewlinesAndWrapAtTheWidth) {
  struct Case {
    std::string text;
    UILabel::Overflow overflow;
    int width;
    int height;
    std::vector<std::string> lines;
  };
  // ResizeFreely ignores the width, so 10 still gives one line. ResizeHeight keeps the width and
  // grows by 20 a line, so three lines make 60. ClampContent keeps both: a height of 45 has room
  // for two lines of 20, and the third is dropped. The last row checks that characters of more
  // than one byte come back unbroken.
  const Case cases[] = {
      {"one\ntwo", UILabel::Overflow::ResizeFreely, 0, 0, {"one", "two"}},
      {"aaa bbb ccc", UILabel::Overflow::ResizeFreely, 10, 0, {"aaa bbb ccc"}},
      {"aaa bbb ccc", UILabel::Overflow::ResizeHeight, 60, 0, {"aaa", "bbb", "ccc"}},
      {"aaa bbb\nc", UILabel::Overflow::ResizeHeight, 90, 0, {"aaa bbb", "c"}},
      {"aaa bbb ccc", UILabel::Overflow::ClampContent, 60, 45, {"aaa", "bbb"}},
      {"\u0430\u0431\u0432", UILabel::Overflow::ResizeFreely, 0, 0, {"\u0430\u0431\u0432"}},
  };
  for (const Case& c : cases) {
    UILabel* label = AddLabel(c.text);
    label->overflow = c.overflow;
    label->SetDimensions(c.width, c.height);
    EXPECT_EQ(label->Lines(), c.lines) << c.text << " at " << c.width;
    if (c.overflow == UILabel::Overflow::ResizeHeight) {
      EXPECT_EQ(label->height, static_cast<int>(c.lines.size()) * 20) << c.text;
      EXPECT_EQ(label->width, c.width);
    }
    platform::Object::Destroy(&label->Owner());
    scene.Frame();
  }

  // A word wider than the line is cut between characters.
  const int three = static_cast<int>(AddLabel("mmm")->PrintedSize().x) + 1;
  UILabel* word = AddLabel("mmmmmmmm");
  word->overflow = UILabel::Overflow::ResizeHeight;
  word->width = three;
  EXPECT_EQ(word->Lines(), (std::vector<std::string>{"mmm", "mmm", "mm"}));
}

TEST_F(UiLabels, AlignmentAndChangesRelayTheText) {
  UILabel* label = AddLabel("ab\nabcdef");
  label->pivot = UIPivot::TopLeft;
  // Draws a new frame on each call, so it sees changes made to the label just before. A glyph has
  // four vertices, so the second line starts at vertex 2 * 4 = 8; the first vertex of a glyph lies
  // on its left edge.
  auto lineLeft = [&](int line) {
    const auto& v = scene.Frame().batches.at(0).vertices;
    const std::size_t first = line == 0 ? 0 : 8;  // two glyphs on the first line
    return v.at(first).position.x;
  };
  const float left = lineLeft(1);
  EXPECT_NEAR(lineLeft(0), left, 2.0f);
  // The short line now ends where the long one does, so its start moves right by about the width
  // of "cdef". Centring moves it by about half of that, hence the upper bound further down.
  label->alignment = UILabel::Alignment::Right;
  EXPECT_GT(lineLeft(0), left + 20.0f);
  label->alignment = UILabel::Alignment::Center;
  const float centred = lineLeft(0);
  EXPECT_GT(centred, left + 5.0f);
  EXPECT_LT(centred, left + 40.0f);

  const int width = label->width;
  label->text = "ab\nabcdefghij";
  scene.Frame();
  EXPECT_GT(label->width, width);
  // Two lines of 40 make the height of 80, so a new font size has to lay the text out again just
  // as new text does.
  label->fontSize = 40;
  scene.Frame();
  EXPECT_EQ(label->height, 80);
  EXPECT_EQ(label->PrintedSize().y, 80.0f);
}

}  // namespace
}  // namespace dots::ui
