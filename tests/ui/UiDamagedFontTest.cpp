/*
 * Feeds the font reader whole, unusual and damaged copies of a real font, and checks that it draws
 * the readable ones and refuses the others with a reason. A small helper finds places in the
 * font's tables and overwrites numbers there; a list of named damages uses it, and one
 * parameterised test runs once for each entry. The last test takes the first damage through the
 * label code, from the file on disk to the log. Each test changes its own copy of the bytes, so no
 * damage carries over.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "UiScene.h"
#include "platform/log/Log.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "support/TempFolder.h"

namespace dots::ui {
namespace {

using platform::LogLevel;
using testing::UiScene;

// The game's own font, with its tables at hand for making damaged copies.
struct Font {
  // The offset counts from the start of the file, so it can be used directly as an index into
  // bytes.
  struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
  };

  std::vector<std::uint8_t> bytes;

  // Reads the whole file in binary mode. A file that can't be opened gives an empty list and not
  // an error here.
  static Font Real() {
    std::ifstream in(std::filesystem::path(DOTS_ASSETS_DIR) / "Fonts/Default.ttf", std::ios::binary);
    return Font{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
  }

  // Font files store numbers with the high byte first. at() throws when a position is outside the
  // file, so a wrong offset in a test ends in an exception and not in a stray read.
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(bytes.at(at) << 8 | bytes.at(at + 1)); }
  std::uint32_t U32(std::size_t at) const { return std::uint32_t{U16(at)} << 16 | U16(at + 2); }
  // Keeps the low 16 bits of the value, and the bytes above them are dropped. SetU32 builds on
  // this by writing the upper half first.
  void SetU16(std::size_t at, std::uint32_t value) {
    bytes.at(at) = static_cast<std::uint8_t>(value >> 8);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value);
  }
  void SetU32(std::size_t at, std::uint32_t value) {
    SetU16(at, value >> 16);
    SetU16(at + 2, value & 0xFFFF);
  }

  // Returns the position of a table's entry in the directory, not of the table. Entries of 16
  // bytes follow a 12-byte header, whose count is at byte 4; entry 2, for example, is at 12 + 32 =
  // 44. If the tag is absent the test is marked as failed and the first entry is returned, so that
  // the caller still has a valid position.
  std::size_t Record(std::string_view tag) const {
    for (std::size_t i = 0; i < U16(4); ++i) {
      const std::size_t record = 12 + 16 * i;
      if (std::string_view(reinterpret_cast<const char*>(&bytes.at(record)), 4) == tag) return record;
    }
    ADD_FAILURE() << "the font has no " << tag << " table";
    return 12;
  }
  Table Find(std::string_view tag) const {
    // An entry holds the tag, a checksum, the offset at byte 8 and the length at byte 12.
    const std::size_t record = Record(tag);
    return {U32(record + 8), U32(record + 12)};
  }

  int GlyphCount() const { return U16(Find("maxp").offset + 4); }
  // The font's loca holds 32-bit offsets (head.indexToLocFormat 1).
  std::size_t LocaEntry(int glyph) const { return Find("loca").offset + 4 * static_cast<std::size_t>(glyph); }
  std::size_t GlyphStart(int glyph) const { return Find("glyf").offset + U32(LocaEntry(glyph)); }
  // A glyph ends where the next one starts. The loca table has one entry more than there are
  // glyphs, so this works for the last glyph as well.
  std::size_t GlyphEnd(int glyph) const { return Find("glyf").offset + U32(LocaEntry(glyph + 1)); }

  // The Windows full-repertoire map (platform 3, encoding 10, format 12),
  // the one stb_truetype picks in this font.
  std::size_t UnicodeMap() const {
    // The cmap table starts with a version and a count, then has 8-byte records: platform,
    // encoding and a 32-bit offset counted from the start of the table. The position of the record
    // is returned, so callers can change the platform at byte 0 or the offset at byte 4.
    const std::size_t cmap = Find("cmap").offset;
    for (std::size_t i = 0; i < U16(cmap + 2); ++i) {
      const std::size_t record = cmap + 4 + 8 * i;
      if (U16(record) == 3 && U16(record + 2) == 10) return record;
    }
    ADD_FAILURE() << "the font has no full Unicode map";
    return cmap + 4;
  }
  // The map's group (first character, last character, first glyph) holding `c`.
  std::size_t GroupOf(char32_t c) const {
    // A format 12 map has a 16-byte header with the group count at byte 12, and then groups of
    // three 32-bit numbers.
    const std::size_t map = Find("cmap").offset + U32(UnicodeMap() + 4);
    for (std::size_t group = 0; group < U32(map + 12); ++group) {
      const std::size_t at = map + 16 + 12 * group;
      if (c >= U32(at) && c <= U32(at + 4)) return at;
    }
    ADD_FAILURE() << "the font has no glyph for U+" << std::hex << static_cast<std::uint32_t>(c);
    return map + 16;
  }
  // Characters in a group map to consecutive glyphs: if a group starts at 'A' with glyph 36, 'C'
  // is glyph 36 + 2 = 38.
  int GlyphOf(char32_t c) const {
    const std::size_t group = GroupOf(c);
    return static_cast<int>(U32(group + 8) + (c - U32(group)));
  }
};

// A string of every kind of glyph the game draws: digits, letters, accented
// letters (composite glyphs) and pairs that kern.
const std::u32string Sample = U"0123456789 AVAWToTa Hello ÀÁÉÖÜçñ ÅØ";

// Draws the sample at a few sizes, as labels do.
void Draw(UIFont& font) {
  for (int size : {12, 40}) {
    std::vector<UIFont::PlacedGlyph> placed;
    font.PlaceLine(Sample, size, 0, 0, 0, placed);
    EXPECT_GT(font.LineWidth(Sample, size), 0.0f);
  }
}

TEST(UiDamagedFont, TheRealFontIsReadAndDrawn) {
  Font font = Font::Real();
  // Catches a font file that was not found, which would otherwise show up as a confusing reader
  // error.
  ASSERT_GT(font.bytes.size(), 100000u);
  std::string error;
  auto read = UIFont::FromBytes("Default", font.bytes, error);
  ASSERT_NE(read, nullptr) << error;
  Draw(*read);
  EXPECT_GT(read->GetGlyph(U'Á', 40).rect.height, read->GetGlyph(U'A', 40).rect.height);  // a composite glyph
  EXPECT_LT(read->Kerning(U'A', U'V', 40), 0.0f);                                         // GPOS pair kerning
}

TEST(UiDamagedFont, CharactersMappedPastTheLastGlyphDrawTheMissingGlyph) {
  Font font = Font::Real();
  font.SetU32(font.GroupOf(U'A') + 8, 0x00FFFF00u);  // the capitals' first glyph, far past the last
  std::string error;
  auto read = UIFont::FromBytes("Default", font.bytes, error);
  ASSERT_NE(read, nullptr) << error;
  // A copy and not a reference, so the values stay as they are whatever the later lookups do.
  const UIFont::Glyph missing = read->GetGlyph(char32_t{0x10FFFF}, 40);  // a character the font lacks
  // The first two are in the group changed above, and the last is no Unicode character at all. All
  // three have to end at the missing glyph.
  for (char32_t c : {U'A', U'V', char32_t{0xFFFFFFFF}}) {
    const UIFont::Glyph& glyph = read->GetGlyph(c, 40);
    EXPECT_EQ(glyph.advance, missing.advance);
    EXPECT_EQ(glyph.rect.width, missing.rect.width);
    EXPECT_EQ(glyph.rect.height, missing.rect.height);
  }
  // With both letters drawn as the missing glyph, the pair no longer kerns.
  EXPECT_EQ(read->Kerning(U'A', U'V', 40), 0.0f);
  Draw(*read);
}

TEST(UiDamagedFont, TheBasicMultilingualMapIsReadWhenItIsTheOnlyOne) {
  Font font = Font::Real();
  font.SetU16(font.UnicodeMap(), 2);  // an encoding stb passes over, so it takes the format 4 map before it
  std::string error;
  auto read = UIFont::FromBytes("Default", font.bytes, error);
  ASSERT_NE(read, nullptr) << error;
  Draw(*read);
  EXPECT_GT(read->GetGlyph(U'Á', 40).rect.height, 0.0f);
}

TEST(UiDamagedFont, TheFirstFontOfACollectionIsRead) {
  Font font = Font::Real();
  // A collection header: the tag, version 1.0, a count of one font and that font's offset, 16,
  // which is the size of this header.
  Font collection{{'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16}};
  collection.bytes.insert(collection.bytes.end(), font.bytes.begin(), font.bytes.end());
  for (std::size_t i = 0; i < font.U16(4); ++i) {
    // Table offsets in a collection count from the start of the whole file, so they have to grow
    // by the header's size. For the first table the field is at 16 + 12 + 8 = 36.
    const std::size_t offset = 16 + 12 + 16 * i + 8;  // each table moved 16 bytes on
    collection.SetU32(offset, collection.U32(offset) + 16);
  }
  std::string error;
  auto read = UIFont::FromBytes("Collection", collection.bytes, error);
  ASSERT_NE(read, nullptr) << error;
  Draw(*read);
  EXPECT_GT(read->GetGlyph(U'Á', 40).rect.height, 0.0f);
}

// One way to spoil a font. The name also becomes part of the test's name, and apply changes the
// copy it is given in place.
struct Damage {
  const char* name;
  std::function<void(Font&)> apply;
  const char* error;  // a part of the reason given
};

// The first entry has to stay first, or the last test has to change with it: that test applies it
// and looks for its message in the log. An entry should break one thing alone, as the reader may
// otherwise stop at a different fault and give another reason.
const std::vector<Damage> Damages = {
    {"loca offsets far past the glyf table",
     [](Font& f) {
       // The offsets still rise by 16 from glyph to glyph, so no glyph ends before it starts and
       // the check on the table's end is the one that fails.
       for (int glyph = 1; glyph <= f.GlyphCount(); ++glyph) f.SetU32(f.LocaEntry(glyph), 0x40000000u + 16u * glyph);
     },
     "ends past the glyf table"},
    {"a glyph ending before it starts", [](Font& f) { f.SetU32(f.LocaEntry(f.GlyphOf(U'A') + 1), 0); },
     "ends before it starts"},
    {"the Unicode map's offset past the cmap table", [](Font& f) { f.SetU32(f.UnicodeMap() + 4, 0x7FFFFF00u); },
     "the Unicode character map runs past the end of the cmap table"},
    {"more character groups than the map holds",
     [](Font& f) { f.SetU32(f.Find("cmap").offset + f.U32(f.UnicodeMap() + 4) + 12, 0x10000000u); },
     "the Unicode character map runs past"},
    {"a character map format stb asserts on",
     [](Font& f) { f.SetU16(f.Find("cmap").offset + f.U32(f.UnicodeMap() + 4), 2); }, "format 2"},
    {"no Unicode character map",
     [](Font& f) {
       const std::size_t cmap = f.Find("cmap").offset;
       // Platform 2 is neither Unicode (0) nor Windows (3), so none of the records counts as a
       // Unicode map any more.
       for (std::size_t i = 0; i < f.U16(cmap + 2); ++i) f.SetU16(cmap + 4 + 8 * i, 2);
     },
     "no Unicode character map"},
    {"format 4 search values leading past the segments",
     [](Font& f) {
       // Hides the full map so that the reader turns to the format 4 map, which is the one damaged
       // below.
       f.SetU16(f.UnicodeMap(), 2);
       const std::size_t cmap = f.Find("cmap").offset;
       // The record at index 3 starts at 4 + 8 * 3 = 28, and its offset field is 4 bytes further
       // on.
       f.SetU16(cmap + f.U32(cmap + 4 + 8 * 3 + 4) + 12, 0xFFFE);  // rangeShift of the 3/1 map
     },
     "search values"},
    {"a format 4 segment's glyph array outside the map",
     [](Font& f) {
       f.SetU16(f.UnicodeMap(), 2);
       const std::size_t cmap = f.Find("cmap").offset;
       const std::size_t map = cmap + f.U32(cmap + 4 + 8 * 3 + 4);
       // The map stores twice the number of segments, hence the division.
       const std::size_t segments = f.U16(map + 6) / 2;
       // After the 14-byte header come the end codes, a 2-byte pad, the start codes, the deltas
       // and then the range offsets. Three arrays of 2 bytes a segment plus 14 + 2 give 16 + 6 *
       // segments.
       f.SetU16(map + 16 + 6 * segments, 0xFFFE);  // the first segment's idRangeOffset
     },
     "the Unicode character map runs past"},
    {"the file cut in half", [](Font& f) { f.bytes.resize(f.bytes.size() / 2); }, "runs past the end of the file"},
    {"a table directory longer than the file", [](Font& f) { f.SetU16(4, 0xFFFF); },
     "the table directory runs past the end of the file"},
    {"not a TrueType file", [](Font& f) { f.SetU32(0, 0x4C4F4C21); }, "not a TrueType font"},
    {"no glyphs", [](Font& f) { f.SetU16(f.Find("maxp").offset + 4, 0); }, "no glyphs"},
    {"no glyf table", [](Font& f) { f.bytes.at(f.Record("glyf") + 3) = 'X'; }, "no glyf table"},
    {"an unknown glyph offset format", [](Font& f) { f.SetU16(f.Find("head").offset + 50, 2); },
     "glyph offset format 2"},
    {"a head table too short for its offset format", [](Font& f) { f.SetU32(f.Record("head") + 12, 50); },
     "the head table is too short"},
    {"no horizontal metrics", [](Font& f) { f.SetU16(f.Find("hhea").offset + 34, 0); }, "0 horizontal metrics"},
    {"metrics for fewer glyphs than the font has", [](Font& f) { f.SetU32(f.Record("hmtx") + 12, 400); },
     "runs past the end of the hmtx table"},
    {"the ascender below the descender", [](Font& f) { f.SetU16(f.Find("hhea").offset + 4, 0xF000); }, "ascender"},
    {"a composite glyph made of itself",
     [](Font& f) {
       const int glyph = f.GlyphOf(U'Á');
       // A negative contour count marks a composite glyph. The edit below would hit ordinary
       // outline data if the font drew this letter directly.
       ASSERT_LT(static_cast<std::int16_t>(f.U16(f.GlyphStart(glyph))), 0) << "Á is made of components";
       // The glyph header takes 10 bytes and the component's flags 2 more, so its glyph index is
       // at byte 12.
       f.SetU16(f.GlyphStart(glyph) + 12, static_cast<std::uint32_t>(glyph));
     },
     "is made of itself"},
    {"a component past the last glyph",
     [](Font& f) { f.SetU16(f.GlyphStart(f.GlyphOf(U'Á')) + 12, static_cast<std::uint32_t>(f.GlyphCount())); },
     "past the last glyph"},
    {"a component placed by its points (stb asserts)",
     [](Font& f) {
       const std::size_t flags = f.GlyphStart(f.GlyphOf(U'Á')) + 10;
       // Bit 0x0002 says that the two arguments are x and y distances. Once it is cleared they are
       // point numbers to be matched.
       f.SetU16(flags, f.U16(flags) & ~0x0002u);
     },
     "by its points"},
    {"components nested too deep",
     [](Font& f) {
       // Ten accented capitals, each made the first part of the one before.
       const std::u32string chain = U"ÀÁÂÃÄÈÉÊËÌ";
       // Ten letters give nine links, and the last letter keeps its own parts, so the chain is
       // deep but does not loop.
       for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
         f.SetU16(f.GlyphStart(f.GlyphOf(chain[i])) + 12, static_cast<std::uint32_t>(f.GlyphOf(chain[i + 1])));
       }
     },
     "levels deep"},
    {"a component moved out of the coordinate range",
     [](Font& f) {
       const std::size_t component = f.GlyphStart(f.GlyphOf(U'Á')) + 10;
       // With these flags the component reads flags, glyph, x, y and scale as 16-bit words, which
       // puts x at byte 4 and the scale at byte 8.
       f.SetU16(component, f.U16(component) | 0x0001u | 0x0008u);  // word offsets and a scale
       // 0x7000 is 28672, just 4095 below the largest signed 16-bit coordinate, and the scale
       // nearly doubles the points on top of that.
       f.SetU16(component + 4, 0x7000);
       f.SetU16(component + 8, 0x7FFF);  // almost 2
     },
     "out of the coordinate range"},
    {"a glyph's instructions past its end",
     [](Font& f) {
       const std::size_t glyph = f.GlyphStart(f.GlyphOf(U'A'));
       // In a simple glyph the instruction length follows the 10-byte header and one 2-byte end
       // point for each contour. 65535 bytes of instructions push the points past the glyph's end.
       f.SetU16(glyph + 10 + 2 * f.U16(glyph), 0xFFFF);
     },
     "the points of glyph"},
    {"a contour of one point off the curve at the end",
     [](Font& f) {
       const int index = f.GlyphOf(U'A');
       // The new outline takes 8 words and 12 single bytes, 28 in all, and must not run into the
       // next glyph.
       ASSERT_GE(f.GlyphEnd(index) - f.GlyphStart(index), 28u);
       // Two contours: three points on the curve, then one off it.
       const std::vector<std::uint16_t> words = {2, 0, 0, 100, 100, 2, 3, 0};
       std::size_t at = f.GlyphStart(index);
       for (std::uint16_t word : words) {
         f.SetU16(at, word);
         at += 2;
       }
       // Four flags, then four x and four y steps of one byte each. Bit 0 marks a point on the
       // curve, so 0x36 differs from 0x37 in that alone.
       for (std::uint8_t flag : {0x37, 0x37, 0x37, 0x36, 10, 10, 10, 10, 10, 10, 10, 10}) f.bytes.at(at++) = flag;
     },
     "one point off the curve"},
    {"a GPOS lookup list past the table", [](Font& f) { f.SetU16(f.Find("GPOS").offset + 8, 0xFFF0); },
     "runs past the end of the GPOS table"},
    {"more GPOS pair classes than the table holds",
     [](Font& f) {
       // Every pair adjustment in class format gets 65535 x 65535 classes.
       const std::size_t gpos = f.Find("GPOS").offset;
       // The offset at byte 8 of GPOS leads to the lookup list: a count, then offsets counted from
       // the list itself. Each lookup in turn holds offsets to its subtables, counted from the
       // lookup.
       const std::size_t lookups = gpos + f.U16(gpos + 8);
       for (std::size_t i = 0; i < f.U16(lookups); ++i) {
         const std::size_t lookup = lookups + f.U16(lookups + 2 + 2 * i);
         // Type 2 is pair adjustment; lookups of other types are left as they are.
         if (f.U16(lookup) != 2) continue;
         for (std::size_t s = 0; s < f.U16(lookup + 4); ++s) {
           const std::size_t table = lookup + f.U16(lookup + 6 + 2 * s);
           // Format 2 keeps its two class counts side by side at bytes 12 and 14, so one 32-bit
           // write sets both to 65535.
           if (f.U16(table) == 2) f.SetU32(table + 12, 0xFFFFFFFFu);
         }
       }
     },
     "a GPOS pair adjustment runs past"},
};

class UiDamagedFontCase : public ::testing::TestWithParam<Damage> {};

TEST_P(UiDamagedFontCase, IsRefusedWithTheReasonAndNeverCrashes) {
  Font font = Font::Real();
  // Damage is done to a copy read for this case, so the cases can run in any order.
  GetParam().apply(font);
  std::string error;
  auto read = UIFont::FromBytes("Damaged", font.bytes, error);
  EXPECT_EQ(read, nullptr);
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  // If a damaged font is accepted after all, drawing it shows whether it also does harm; the test
  // has already failed by then.
  if (read != nullptr) Draw(*read);
}

// GoogleTest wants letters, digits or underscores in these names, so the rest is dropped: "no
// glyphs" becomes "noglyphs". Two names that differ in spaces or punctuation alone would clash.
std::string DamageName(const ::testing::TestParamInfo<Damage>& param) {
  std::string name;
  for (const char* c = param.param.name; *c != 0; ++c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // hold.
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Damages, UiDamagedFontCase, ::testing::ValuesIn(Damages), DamageName);

TEST(UiDamagedFont, ARefusedFontWarnsOnceWithTheFileAndTheReasonAndLabelsDrawNothing) {
  dots::testing::TempFolder folder;
  UiScene scene;
  scene.t.engine().GetResources().SetRoot(folder.Path());
  Font font = Font::Real();
  Damages.front().apply(font);
  // Built from a pair of iterators, the string keeps the zero bytes that a font is full of.
  folder.Write("Fonts/Damaged.ttf", std::string(font.bytes.begin(), font.bytes.end()));
  for (int i = 0; i < 2; ++i) {
    UILabel* label = scene.Add("label" + std::to_string(i))->AddComponent<UILabel>();
    label->fontName = "Damaged";
    label->text = "Hello 12";
  }
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(scene.Frame().batches.empty());
  int warnings = 0;
  for (const auto& entry : scene.t.Log().Entries()) {
    // Entries about other things are passed over, but one that names this file has to be a warning
    // and give the reason. Two labels over five frames must leave just one.
    if (entry.text.find("Fonts/Damaged.ttf") == std::string::npos) continue;
    ++warnings;
    EXPECT_EQ(entry.level, LogLevel::Warning);
    EXPECT_NE(entry.text.find("ends past the glyf table"), std::string::npos) << entry.text;
  }
  EXPECT_EQ(warnings, 1);

  // Labels in a sound font still draw beside them.
  const Font real = Font::Real();
  folder.Write("Fonts/Sound.ttf", std::string(real.bytes.begin(), real.bytes.end()));
  UILabel* sound = scene.Add("sound")->AddComponent<UILabel>();
  sound->fontName = "Sound";
  sound->text = "Hello 12";
  // The two labels with the refused font are still in the scene, so the one batch comes from the
  // new label.
  EXPECT_EQ(scene.Frame().batches.size(), 1u);
}

}  // namespace
}  // namespace dots::ui
