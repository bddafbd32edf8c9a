/*
 * Walks a font file with bounds-checked reads and yields either the font's start offset and glyph
 * count, or one reason for refusal. Checker::Run chains the stages in a fixed order, because later
 * ones read fields that earlier ones fill: the directory gives _tables, the metrics give
 * _glyphCount and the table extents, and those give _outlines and then _glyphs. A stage returns
 * false once Fail has stored the reason in _error, and that ends the run. The integer readers test
 * nothing themselves, so a Need or NeedLength call has to come before them. All positions are
 * 64-bit and count from the start of the file, not from a table or the font.
 */
#include "platform/ui/TrueTypeCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace dots::ui {

namespace {

// Bytes [begin, end) of the file, named for the log.
struct Extent {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  // A view, so it must point at text that outlives the extent; the names used here are string
  // literals.
  std::string_view name;
  // Unsigned, so it relies on begin <= end: tables get their end as offset plus length, and
  // ReadGlyphOffsets refuses an outline that ends before it starts.
  std::uint64_t Size() const { return end - begin; }
};

// The tables stb_truetype looks up by tag; it takes the first record of a
// tag and treats an offset of 0 as no table.
constexpr std::string_view TableTags[] = {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf", "kern", "GPOS"};
// Parallel to TableTags: one index stands for the same table here, in _tables and in the `seen`
// list of ReadTables.
constexpr std::string_view TableNames[] = {"the cmap table", "the head table", "the hhea table",
                                           "the hmtx table", "the maxp table", "the loca table",
                                           "the glyf table", "the kern table", "the GPOS table"};

// Composite glyph flags.
constexpr std::uint16_t ArgsAreWords = 0x0001;
constexpr std::uint16_t ArgsAreOffsets = 0x0002;
constexpr std::uint16_t HasScale = 0x0008;
constexpr std::uint16_t MoreComponents = 0x0020;
constexpr std::uint16_t HasXYScale = 0x0040;
constexpr std::uint16_t HasTwoByTwo = 0x0080;

// Simple glyph flags.
constexpr std::uint8_t OnCurve = 0x01;
constexpr std::uint8_t ShortX = 0x02;
constexpr std::uint8_t ShortY = 0x04;
constexpr std::uint8_t Repeat = 0x08;
// This bit has two meanings. With ShortX set it is the sign of the one-byte step (set means plus);
// without ShortX it says that x does not change and takes no bytes. SameOrPositiveY works the same
// way with ShortY.
constexpr std::uint8_t SameOrPositiveX = 0x10;
constexpr std::uint8_t SameOrPositiveY = 0x20;

// The bytes one coordinate of a point with these flags takes.
constexpr std::uint8_t CoordinateSize(int flags, std::uint8_t shortFlag, std::uint8_t sameFlag) {
  if ((flags & shortFlag) != 0) return 1;
  return (flags & sameFlag) != 0 ? 0 : 2;
}
// The size of x and y together for each flag byte, so that CheckSimpleGlyph needs one lookup per
// point. Flags 0x01 give 2 + 2 = 4 bytes; flags 0x33 give 1 for the short x and 0 for the
// unchanged y.
constexpr auto CoordinateBytes = [] {
  std::array<std::uint8_t, 256> bytes{};
  for (int flags = 0; flags < 256; ++flags) {
    bytes[static_cast<std::size_t>(flags)] = static_cast<std::uint8_t>(CoordinateSize(flags, ShortX, SameOrPositiveX) +
                                                                       CoordinateSize(flags, ShortY, SameOrPositiveY));
  }
  return bytes;
}();

// Checks one font in one Run. It keeps a view of the bytes, which must outlive it, and does not
// reset its fields, so a second font needs a new Checker.
class Checker {
 public:
  explicit Checker(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

  TrueTypeCheck::Result Run() {
    TrueTypeCheck::Result result;
    if (ReadTables() && CheckMetrics() && ReadGlyphOffsets() && CheckGlyphs() && CheckCharacterMap() &&
        CheckKerning()) {
      // The cast cannot lose anything: ReadTables has placed _fontStart inside a file no larger
      // than the largest int.
      result.fontStart = static_cast<int>(_fontStart);
      result.glyphCount = _glyphCount;
    } else {
      result.error = std::move(_error);
    }
    return result;
  }

 private:
  struct Glyph {
    // Checking marks a glyph on the current path of the recursion, which is how a cycle is
    // noticed. There is no state for a bad glyph, since the first failure ends the whole run.
    enum class State : std::uint8_t { Unchecked, Checking, Good };
    State state = State::Unchecked;
    int vertices = 0;  // what stb allocates for it, with its components
    int depth = 0;     // levels of components below it
    double reach = 0;  // the largest |coordinate| stb makes for it (see Reach)
  };

  // Returns false every time, so a caller can record the reason and leave in one statement.
  bool Fail(std::string why) {
    _error = std::move(why);
    return false;
  }

  // Fails unless `count` bytes at `at` lie inside `within` (nothing is read for none).
  bool Need(const Extent& within, std::uint64_t at, std::uint64_t count, std::string_view what) {
    // Testing at <= end first keeps end - at from wrapping, and at + count is never formed, so a
    // huge count cannot overflow. In [100, 120), 4 bytes at 116 pass (4 <= 4) and 5 do not.
    if (count == 0 || (at >= within.begin && at <= within.end && count <= within.end - at)) return true;
    return Fail(std::string(what) + " runs past the end of " + std::string(within.name));
  }
  bool NeedLength(const Extent& table, std::uint64_t count) {
    if (table.Size() >= count) return true;
    return Fail(std::string(table.name) + " is too short");
  }

  std::uint8_t U8(std::uint64_t at) const { return _bytes[at]; }
  std::int8_t S8(std::uint64_t at) const { return static_cast<std::int8_t>(_bytes[at]); }
  // Font files are big-endian: the bytes 0x01 0x02 give 258.
  std::uint16_t U16(std::uint64_t at) const { return static_cast<std::uint16_t>(_bytes[at] << 8 | _bytes[at + 1]); }
  std::int16_t S16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::uint64_t at) const { return std::uint32_t{U16(at)} << 16 | U16(at + 2); }
  bool TagIs(std::uint64_t at, std::string_view tag) const {
    return std::equal(tag.begin(), tag.end(), _bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
  }

  // Empty both for a table the directory lacks and for one whose first record has offset 0.
  std::optional<Extent> Table(std::string_view tag) const {
    for (std::size_t i = 0; i < std::size(TableTags); ++i) {
      if (TableTags[i] == tag) return _tables[i];
    }
    return std::nullopt;
  }
  bool Require(std::string_view tag, Extent& table) {
    const auto found = Table(tag);
    if (!found) return Fail("there is no " + std::string(tag) + " table");
    table = *found;
    return true;
  }

  bool ReadTables() {
    const Extent file{0, _bytes.size(), "the file"};
    // stb keeps offsets in ints.
    if (_bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      return Fail("it is larger than a font can be");
    }
    if (_bytes.size() < 12) return Fail("it is too short to be a font");
    // Tags with zero bytes need the explicit length, as a view made from the plain literal would
    // stop at the first zero.
    if (TagIs(0, std::string_view("\0\1\0\0", 4)) || TagIs(0, "true") || TagIs(0, "OTTO") || TagIs(0, "typ1") ||
        TagIs(0, std::string_view("1\0\0\0", 4))) {
      _fontStart = 0;
    } else if (TagIs(0, "ttcf") && (U32(4) == 0x00010000 || U32(4) == 0x00020000)) {
      if (!Need(file, 0, 16, "the collection header")) return false;
      if (static_cast<std::int32_t>(U32(8)) < 1) return Fail("the collection holds no font");
      // Of a collection only the first font is checked. Its offset comes straight from the file,
      // so the next Need must accept it before anything is read there.
      _fontStart = U32(12);
    } else {
      return Fail("it is not a TrueType font");
    }
    if (!Need(file, _fontStart, 12, "the table directory")) return false;
    const std::uint16_t count = U16(_fontStart + 4);
    if (count == 0) return Fail("the table directory is empty");
    // Records of 16 bytes follow the 12-byte header: 3 tables take 12 + 48 = 60 bytes from the
    // font's start.
    if (!Need(file, _fontStart + 12, 16ull * count, "the table directory")) return false;
    // Kept apart from _tables because a first record with offset 0 leaves its entry empty and must
    // still hide later records of the same tag.
    std::vector<bool> seen(std::size(TableTags), false);
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t record = _fontStart + 12 + 16 * i;
      std::string tag(reinterpret_cast<const char*>(_bytes.data() + record), 4);
      for (char& c : tag) {
        // The replacement cannot produce a false match below, since no entry of TableTags contains
        // '?'.
        if (c < ' ' || c > '~') c = '?';  // for the log
      }
      const std::uint32_t offset = U32(record + 8);
      const std::uint32_t length = U32(record + 12);
      // This covers records of every tag, not just those in TableTags. A length of 0 passes with
      // any offset, but the extent is then empty and later checks refuse to read from it.
      if (!Need(file, offset, length, "the " + tag + " table")) return false;
      for (std::size_t t = 0; t < std::size(TableTags); ++t) {
        if (seen[t] || tag != TableTags[t]) continue;
        seen[t] = true;
        if (offset != 0) _tables[t] = Extent{offset, std::uint64_t{offset} + length, TableNames[t]};
      }
    }
    return true;
  }

  bool CheckMetrics() {
    Extent head, maxp, hhea, hmtx;
    if (!Require("cmap", _cmap) || !Require("head", head) || !Require("hhea", hhea) || !Require("hmtx", hmtx) ||
        !Require("maxp", maxp) || !Require("loca", _loca)) {
      return false;
    }
    if (!Table("glyf")) return Fail("there is no glyf table (only TrueType outlines are read, not CFF)");
    _glyf = *Table("glyf");
    // The last fields read below end at byte 52 of head, 6 of maxp and 36 of hhea.
    if (!NeedLength(head, 54) || !NeedLength(maxp, 6) || !NeedLength(hhea, 36)) return false;
    _locaFormat = U16(head.begin + 50);
    if (_locaFormat > 1) return Fail("head: the glyph offset format " + std::to_string(_locaFormat) + " is unknown");
    _glyphCount = U16(maxp.begin + 4);
    if (_glyphCount == 0) return Fail("maxp: the font has no glyphs");
    // stb divides by this difference when it scales a font to a pixel height, so zero must not
    // pass.
    if (S16(hhea.begin + 4) - S16(hhea.begin + 6) <= 0) return Fail("hhea: the ascender is not above the descender");
    const int longMetrics = U16(hhea.begin + 34);
    // Glyphs past the long metrics share the advance of the last long one, so there must be at
    // least one.
    if (longMetrics == 0 || longMetrics > _glyphCount) {
      return Fail("hhea: " + std::to_string(longMetrics) + " horizontal metrics for " + std::to_string(_glyphCount) +
                  " glyphs");
    }
    // A long metric takes 4 bytes and each remaining glyph 2: with 10 glyphs and 4 long metrics,
    // 16 + 12 = 28 bytes.
    return Need(hmtx, hmtx.begin, 4ull * longMetrics + 2ull * (_glyphCount - longMetrics),
                "the metrics of " + std::to_string(_glyphCount) + " glyphs");
  }

  bool ReadGlyphOffsets() {
    const std::uint64_t entry = _locaFormat == 0 ? 2 : 4;
    // One entry more than there are glyphs, because a glyph ends where the next one starts.
    if (!Need(_loca, _loca.begin, entry * (static_cast<std::uint64_t>(_glyphCount) + 1),
              "the offsets of " + std::to_string(_glyphCount) + " glyphs")) {
      return false;
    }
    _outlines.resize(static_cast<std::size_t>(_glyphCount));
    auto offset = [&](int glyph) -> std::uint64_t {
      const std::uint64_t at = _loca.begin + entry * static_cast<std::uint64_t>(glyph);
      // The short format stores half the offset: an entry of 50 means byte 100 of glyf.
      return _locaFormat == 0 ? 2ull * U16(at) : U32(at);
    };
    std::uint64_t start = offset(0);
    for (int glyph = 0; glyph < _glyphCount; ++glyph) {
      const std::uint64_t end = offset(glyph + 1);
      if (end < start) return Fail("loca: glyph " + std::to_string(glyph) + " ends before it starts");
      if (end > _glyf.Size()) return Fail("loca: glyph " + std::to_string(glyph) + " ends past the glyf table");
      // Both ends now lie inside glyf and in order, so later code can bound its reads by the
      // outline alone.
      _outlines[static_cast<std::size_t>(glyph)] = {_glyf.begin + start, _glyf.begin + end};
      start = end;
    }
    return true;
  }

  bool CheckGlyphs() {
    // Sized once, before the recursion starts: CheckGlyph and CheckCompositeGlyph hold references
    // into _glyphs across nested calls, and a resize would break them.
    _glyphs.assign(static_cast<std::size_t>(_glyphCount), Glyph{});
    for (int glyph = 0; glyph < _glyphCount; ++glyph) {
      if (!CheckGlyph(glyph, 0)) return false;
    }
    return true;
  }

  // Depth-first check of a glyph and its components; `depth` is the number of composite glyphs
  // above it on this path. A glyph with zero contours passes with no vertices and a reach of 0.
  bool CheckGlyph(int index, int depth) {
    Glyph& glyph = _glyphs[static_cast<std::size_t>(index)];
    // A glyph shared by many composites is walked once, and its stored depth, vertices and reach
    // serve the others.
    if (glyph.state == Glyph::State::Good) return true;
    // If glyph 5 uses 7 and 7 uses 5, the second visit to 5 finds it still in this state.
    if (glyph.state == Glyph::State::Checking) {
      return Fail(GlyphName(index) + " is made of itself through its components");
    }
    glyph.state = Glyph::State::Checking;
    const auto [begin, end] = _outlines[static_cast<std::size_t>(index)];
    const Extent outline{begin, end, "the glyph"};
    if (outline.Size() != 0) {  // stb draws nothing for an empty range
      if (outline.Size() < 10) return Fail(GlyphName(index) + " is too short for its header");
      const std::int16_t contours = S16(outline.begin);
      if (contours > 0 && !CheckSimpleGlyph(glyph, outline, contours, index)) return false;
      if (contours < 0 && !CheckCompositeGlyph(glyph, outline, depth, index)) return false;
    }
    glyph.state = Glyph::State::Good;
    return true;
  }

  static std::string GlyphName(int index) { return "glyph " + std::to_string(index); }
  bool PointsRunPast(int index) { return Fail("the points of " + GlyphName(index) + " run past its end"); }

  // Reads what stbtt__GetGlyphShapeTT reads of a glyph with its own points.
  // Every glyph is read at load, so this only walks the flags; coordinates
  // are read when a composite glyph needs their reach.
  bool CheckSimpleGlyph(Glyph& glyph, const Extent& outline, int contours, int index) {
    const std::uint64_t ends = outline.begin + 10;
    const std::uint64_t endsSize = 2 * static_cast<std::uint64_t>(contours);
    // The extra 2 bytes hold the instruction length that follows the list of contour ends. The
    // subtraction cannot wrap, since CheckGlyph has required a 10-byte header.
    if (endsSize + 2 > outline.end - ends) return PointsRunPast(index);
    // The last list entry is the index of the last point. With two contours ending at 3 and 7
    // there are 8 points, and the vertex count below is 8 + 2 * 2 = 12.
    const int points = 1 + U16(ends + endsSize - 2);
    glyph.vertices = points + 2 * contours;
    glyph.reach = -1;  // read when a composite glyph uses it
    // Comes before ReadFlags, so that the size of _flags is bounded as well.
    if (glyph.vertices > TrueTypeCheck::MaxGlyphPoints) {
      return Fail(GlyphName(index) + " has more than " + std::to_string(TrueTypeCheck::MaxGlyphPoints) + " points");
    }
    // Skips the instructions, and may land past the outline. ReadFlags tests the position before
    // each read, so once it succeeds `at` is at most outline.end and the subtraction below cannot
    // wrap.
    std::uint64_t at = ends + endsSize + 2 + U16(ends + endsSize);
    if (!ReadFlags(outline, points, at, index)) return false;
    std::uint64_t coordinateBytes = 0;
    for (const std::uint8_t flags : _flags) coordinateBytes += CoordinateBytes[flags];
    if (coordinateBytes > outline.end - at) return PointsRunPast(index);
    // A contour that starts off the curve makes stb look at the point after
    // its first (and skip it when it is on the curve): there must be one.
    int start = 0;
    // With contours ending at 3 and 7, start goes 0, 4, 8 and stops at 8 points. `contour` stays
    // inside the list, because its last entry gives next == points, which ends the loop one way or
    // the other.
    for (int contour = 0; start < points; ++contour) {
      if ((_flags[static_cast<std::size_t>(start)] & OnCurve) == 0) {
        if (start + 1 == points) return Fail(GlyphName(index) + " ends with a contour of one point off the curve");
        if ((_flags[static_cast<std::size_t>(start) + 1] & OnCurve) != 0) ++start;
      }
      const int next = 1 + U16(ends + 2 * static_cast<std::uint64_t>(contour));
      if (next <= start) break;  // stb never reaches a start behind it
      start = next;
    }
    return true;
  }

  // The flags of a glyph's points into _flags, with `at` moved past them.
  bool ReadFlags(const Extent& outline, int points, std::uint64_t& at, int index) {
    _flags.resize(static_cast<std::size_t>(points));
    std::uint8_t flags = 0;
    int repeats = 0;
    for (std::uint8_t& pointFlags : _flags) {
      if (repeats == 0) {
        if (at >= outline.end) return PointsRunPast(index);
        flags = U8(at++);
        // The byte after such a flag counts the further points that share it: flags 0x09 followed
        // by 3 cover four points. Repeats beyond the last point are dropped.
        if ((flags & Repeat) != 0) {
          if (at >= outline.end) return PointsRunPast(index);
          repeats = U8(at++);
        }
      } else {
        --repeats;
      }
      pointFlags = flags;
    }
    return true;
  }

  // The largest |coordinate| stb makes for a checked glyph; for one with its
  // own points, read on first use.
  double Reach(int index) {
    Glyph& glyph = _glyphs[static_cast<std::size_t>(index)];
    // Only a glyph with points of its own is ever left at -1, so the contour count read below is
    // positive.
    if (glyph.reach >= 0) return glyph.reach;
    const auto [begin, end] = _outlines[static_cast<std::size_t>(index)];
    const Extent outline{begin, end, "the glyph"};
    const std::uint64_t ends = outline.begin + 10;
    const std::uint64_t endsSize = 2 * static_cast<std::uint64_t>(S16(outline.begin));
    std::uint64_t at = ends + endsSize + 2 + U16(ends + endsSize);
    // The result can be ignored: CheckSimpleGlyph has already made this same read with success.
    ReadFlags(outline, 1 + U16(ends + endsSize - 2), at, index);
    int reach = 0;
    // All x steps are stored before all y steps, so `at` must carry over from the first pass to
    // the second.
    for (const auto& [shortFlag, sameFlag] : {std::pair{ShortX, SameOrPositiveX}, std::pair{ShortY, SameOrPositiveY}}) {
      std::int32_t coordinate = 0;  // below 2^29 in size: at most MaxGlyphPoints steps of 2^15
      for (const std::uint8_t flags : _flags) {
        if ((flags & shortFlag) != 0) {
          coordinate += (flags & sameFlag) != 0 ? U8(at) : -U8(at);
          ++at;
        } else if ((flags & sameFlag) == 0) {
          coordinate += S16(at);
          at += 2;
        }
        // Cut to 16 bits because stb stores shorts, while the running sum keeps its full width.
        // Steps of 30000 and 10000 sum to 40000, which is stored as -25536 and counts as 25536.
        reach = std::max(reach, std::abs(static_cast<int>(static_cast<std::int16_t>(coordinate))));
      }
    }
    glyph.reach = reach;
    return glyph.reach;
  }

  // Reads what stbtt__GetGlyphShapeTT reads of a glyph made of other glyphs,
  // and bounds what its transforms do to their coordinates.
  bool CheckCompositeGlyph(Glyph& glyph, const Extent& outline, int depth, int index) {
    const std::string name = GlyphName(index);
    const std::string what = "a component of " + name;
    const std::string tooDeep =
        name + " nests components more than " + std::to_string(TrueTypeCheck::MaxComponentDepth) + " levels deep";
    std::uint64_t at = outline.begin + 10;
    // Each pass moves `at` on by at least 6 bytes, so even if every component announces another,
    // Need ends the loop at the outline's end.
    while (true) {
      if (!Need(outline, at, 4, what)) return false;
      const std::uint16_t flags = U16(at);
      const std::uint16_t part = U16(at + 2);
      at += 4;
      // stb asserts on anchor points and would read the arguments as a transform.
      if ((flags & ArgsAreOffsets) == 0) return Fail(name + " places a component by its points, which is not read");
      const bool words = (flags & ArgsAreWords) != 0;
      if (!Need(outline, at, words ? 4 : 2, what)) return false;
      const double dx = words ? S16(at) : S8(at);
      const double dy = words ? S16(at + 2) : S8(at + 1);
      at += words ? 4 : 2;
      double a = 1, b = 0, c = 0, d = 1;
      // Scales are fixed-point with 14 fraction bits: 16384 is 1.0 and 8192 is 0.5.
      auto scale = [&](std::uint64_t offset) { return S16(at + offset) / 16384.0; };
      // The first of the three flags that is set decides how many bytes the transform takes, so
      // the order of the tests matters if a glyph sets several. With none set the identity stays.
      if ((flags & HasScale) != 0) {
        if (!Need(outline, at, 2, what)) return false;
        a = d = scale(0);
        at += 2;
      } else if ((flags & HasXYScale) != 0) {
        if (!Need(outline, at, 4, what)) return false;
        a = scale(0);
        d = scale(2);
        at += 4;
      } else if ((flags & HasTwoByTwo) != 0) {
        if (!Need(outline, at, 8, what)) return false;
        a = scale(0);
        b = scale(2);
        c = scale(4);
        d = scale(6);
        at += 8;
      }
      if (part >= _glyphCount) return Fail(name + " uses glyph " + std::to_string(part) + ", past the last glyph");
      // Tested before the recursion, so it limits the call depth itself.
      if (depth >= TrueTypeCheck::MaxComponentDepth) return Fail(tooDeep);
      if (!CheckGlyph(part, depth + 1)) return false;
      const Glyph& used = _glyphs[part];
      // The test above misses a part checked earlier, because CheckGlyph then returns at once. If
      // such a part already nests 8 levels, this glyph would have 9, and only the stored depth
      // shows it.
      if (used.depth + 1 > TrueTypeCheck::MaxComponentDepth) return Fail(tooDeep);
      const double usedReach = Reach(part);
      // stb maps (x, y) to m (a x + c y + dx), n (b x + d y + dy) and stores
      // shorts: the result must stay inside their range.
      const double m = std::sqrt(a * a + b * b);
      const double n = std::sqrt(c * c + d * d);
      // An upper bound, taking x and y at their largest with the signs that add up. For a = d = 2,
      // b = c = 0, a reach of 1000 and dx = 100, m is 2 and the bound is 2 * (2 * 1000 + 100) =
      // 4200.
      const double reachX = m * ((std::abs(a) + std::abs(c)) * usedReach + std::abs(dx));
      const double reachY = n * ((std::abs(b) + std::abs(d)) * usedReach + std::abs(dy));
      if (std::max(reachX, reachY) >= std::numeric_limits<std::int16_t>::max()) {
        return Fail(name + " moves a component out of the coordinate range");
      }
      glyph.reach = std::max({glyph.reach, reachX, reachY});
      // A part used twice counts twice. Testing the sum after each component keeps it small, as
      // each part is itself within the limit.
      glyph.vertices += used.vertices;
      glyph.depth = std::max(glyph.depth, used.depth + 1);
      if (glyph.vertices > TrueTypeCheck::MaxGlyphPoints) {
        return Fail(name + " has more than " + std::to_string(TrueTypeCheck::MaxGlyphPoints) + " points");
      }
      if ((flags & MoreComponents) == 0) return true;
    }
  }

  // The map stb picks (the last Unicode one), read as stbtt_FindGlyphIndex does.
  bool CheckCharacterMap() {
    if (!Need(_cmap, _cmap.begin, 4, "the cmap header")) return false;
    const std::uint16_t encodings = U16(_cmap.begin + 2);
    if (!Need(_cmap, _cmap.begin + 4, 8ull * encodings, "the list of character maps")) return false;
    std::optional<std::uint64_t> chosen;
    for (std::uint64_t i = 0; i < encodings; ++i) {
      const std::uint64_t record = _cmap.begin + 4 + 8 * i;
      const std::uint16_t platform = U16(record);
      const std::uint16_t encoding = U16(record + 2);
      // Platform 0 is Unicode, and platform 3 is Windows, where encodings 1 and 10 are Unicode.
      // Each match replaces the one before, and the offset counts from the start of cmap.
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = _cmap.begin + U32(record + 4);
    }
    if (!chosen) return Fail("cmap: there is no Unicode character map");
    const std::uint64_t map = *chosen;
    const std::string_view what = "the Unicode character map";
    if (!Need(_cmap, map, 4, what)) return false;
    const std::uint16_t format = U16(map);
    switch (format) {
      case 0:
        return Need(_cmap, map, std::max<std::uint64_t>(4, U16(map + 2)), what);
      case 4:
        return CheckSegmentMap(map);
      case 6:
        // The first Need makes the count at byte 8 readable, the second covers the entries it
        // announces: 5 entries need 20 bytes. Formats 12 and 13 follow the same two steps, with a
        // product that fits easily in 64 bits.
        return Need(_cmap, map, 10, what) && Need(_cmap, map, 10 + 2ull * U16(map + 8), what);
      case 12:
      case 13:
        return Need(_cmap, map, 16, what) && Need(_cmap, map, 16 + 12ull * U32(map + 12), what);
      default:
        return Fail("cmap: the Unicode character map has format " + std::to_string(format) + ", which is not read");
    }
  }

  // Format 4: stb's binary search trusts the header's search values, and the
  // glyph index array is reached through each segment's offset.
  bool CheckSegmentMap(std::uint64_t map) {
    const std::string_view what = "the Unicode character map";
    if (!Need(_cmap, map, 14, what)) return false;
    // The header stores twice the number of segments.
    const std::uint64_t segments = U16(map + 6) / 2;
    // stb looks at segment rangeShift / 2 first, then moves on by halves of
    // searchRange / 2, entrySelector times: the furthest it can get must be
    // a segment.
    std::uint64_t range = U16(map + 8) / 2;
    // The range starts below 2^15, so it is zero after 15 halvings and further steps would add
    // nothing.
    const int steps = std::min<int>(U16(map + 10), 16);
    std::uint64_t furthest = U16(map + 12) / 2;
    for (int step = 0; step < steps; ++step) {
      range /= 2;
      furthest += range;
    }
    // For 5 segments the usual header values are 8, 2 and 2: the search starts at 1 and adds 2 and
    // 1, reaching 4, the last segment. A map without segments fails here too.
    if (furthest >= segments) {
      return Fail("cmap: the search values of the Unicode character map lead past its segments");
    }
    // A 14-byte header, four arrays of 2 bytes per segment, and 2 bytes of padding after the first
    // array: 56 bytes for 5 segments.
    if (!Need(_cmap, map, 16 + 8 * segments, what)) return false;
    const std::uint64_t ends = map + 14;
    const std::uint64_t starts = ends + 2 * segments + 2;
    const std::uint64_t rangeOffsets = starts + 4 * segments;
    for (std::uint64_t i = 0; i < segments; ++i) {
      const std::uint16_t first = U16(starts + 2 * i);
      const std::uint16_t last = U16(ends + 2 * i);
      const std::uint64_t offset = U16(rangeOffsets + 2 * i);
      // With offset 0 the glyph comes from the segment's delta without touching the array, and a
      // reversed segment holds no character.
      if (offset == 0 || first > last) continue;
      // The offset counts from its own place in the array, not from the map. Characters 65 to 90
      // need 2 * 25 + 2 = 52 bytes there.
      if (!Need(_cmap, rangeOffsets + 2 * i + offset, 2ull * (last - first) + 2, what)) return false;
    }
    return true;
  }

  // stbtt_GetGlyphKernAdvance reads GPOS when there is one, else kern.
  bool CheckKerning() {
    if (const auto gpos = Table("GPOS")) return CheckPositioning(*gpos);
    if (const auto kern = Table("kern")) return CheckKernTable(*kern);
    return true;
  }

  // The first subtable only, when it is horizontal: its pairs of 6 bytes start at 18.
  bool CheckKernTable(const Extent& kern) {
    // The required length grows only as far as stb goes on reading, so a short table that it
    // leaves early still passes.
    if (!NeedLength(kern, 4)) return false;
    if (U16(kern.begin + 2) < 1) return true;
    if (!NeedLength(kern, 10)) return false;
    if (U16(kern.begin + 8) != 1) return true;
    return NeedLength(kern, 12) && Need(kern, kern.begin + 18, 6ull * U16(kern.begin + 10), "the kerning pairs");
  }

  bool CheckPositioning(const Extent& gpos) {
    if (!NeedLength(gpos, 4)) return false;
    if (U16(gpos.begin) != 1 || U16(gpos.begin + 2) != 0) return true;  // a version stb does not read
    if (!NeedLength(gpos, 10)) return false;
    // Offsets nest: the lookup list counts from GPOS, a lookup from the list, and a subtable from
    // its lookup.
    const std::uint64_t lookups = gpos.begin + U16(gpos.begin + 8);
    if (!Need(gpos, lookups, 2, "the GPOS lookup list") ||
        !Need(gpos, lookups + 2, 2ull * U16(lookups), "the GPOS lookup list")) {
      return false;
    }
    for (std::uint64_t i = 0; i < U16(lookups); ++i) {
      const std::uint64_t lookup = lookups + U16(lookups + 2 + 2 * i);
      if (!Need(gpos, lookup, 6, "a GPOS lookup")) return false;
      if (U16(lookup) != 2) continue;  // only pair adjustments are read
      const std::uint16_t subtables = U16(lookup + 4);
      if (!Need(gpos, lookup + 6, 2ull * subtables, "a GPOS lookup")) return false;
      for (std::uint64_t s = 0; s < subtables; ++s) {
        if (!CheckPairAdjustment(gpos, lookup + U16(lookup + 6 + 2 * s))) return false;
      }
    }
    return true;
  }

  bool CheckPairAdjustment(const Extent& gpos, std::uint64_t table) {
    const std::string_view what = "a GPOS pair adjustment";
    if (!Need(gpos, table, 4, what)) return false;
    // Stays -1 when the coverage table names no glyph or has an unknown format.
    std::int64_t lastCovered = -1;
    if (!CheckCoverage(gpos, table + U16(table + 2), lastCovered)) return false;
    const std::uint16_t format = U16(table);
    if (lastCovered < 0 || (format != 1 && format != 2)) return true;  // stb reads no further
    if (!Need(gpos, table, 8, what)) return false;
    if (U16(table + 4) != 4 || U16(table + 6) != 0) return true;  // value formats stb does not read
    if (format == 1) {
      if (!Need(gpos, table, 10, what)) return false;
      const std::uint16_t sets = U16(table + 8);
      // stb reads the offset and the size of the pair set before it compares
      // the coverage index with the number of sets.
      if (!Need(gpos, table + 10, 2 * static_cast<std::uint64_t>(lastCovered + 1), what)) return false;
      for (std::int64_t i = 0; i <= lastCovered; ++i) {
        const std::uint64_t set = table + U16(table + 10 + 2 * static_cast<std::uint64_t>(i));
        if (!Need(gpos, set, 2, what)) return false;
        // A set at or past `sets` needs just its size field; the others also need their pairs, a
        // glyph and one value of 2 bytes each.
        if (i < sets && !Need(gpos, set + 2, 4ull * U16(set), what)) return false;
      }
      return true;
    }
    if (!Need(gpos, table, 16, what)) return false;
    // The 2ull comes first so that the product of the two class counts is formed in 64 bits. With
    // 3 and 4 classes the values take 24 bytes from byte 16.
    return CheckClassDefinition(gpos, table + U16(table + 8)) && CheckClassDefinition(gpos, table + U16(table + 10)) &&
           Need(gpos, table + 16, 2ull * U16(table + 12) * U16(table + 14), what);
  }

  // `lastCovered` is the largest coverage index stb can get from it (-1 for none).
  bool CheckCoverage(const Extent& gpos, std::uint64_t table, std::int64_t& lastCovered) {
    const std::string_view what = "a GPOS coverage table";
    if (!Need(gpos, table, 2, what)) return false;
    const std::uint16_t format = U16(table);
    if (format != 1 && format != 2) return true;
    if (!Need(gpos, table, 4, what)) return false;
    const std::uint16_t count = U16(table + 2);
    if (format == 1) {
      lastCovered = count - 1;
      return Need(gpos, table + 4, 2ull * count, what);
    }
    if (!Need(gpos, table + 4, 6ull * count, what)) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t range = table + 4 + 6 * i;
      const std::uint16_t first = U16(range);
      const std::uint16_t last = U16(range + 2);
      // The index of a range's first glyph comes from the file: glyphs 10 to 14 starting at index
      // 3 reach 3 + 4 = 7. A reversed range covers nothing.
      if (first <= last) lastCovered = std::max<std::int64_t>(lastCovered, U16(range + 4) + (last - first));
    }
    return true;
  }

  bool CheckClassDefinition(const Extent& gpos, std::uint64_t table) {
    const std::string_view what = "a GPOS class definition";
    if (!Need(gpos, table, 2, what)) return false;
    switch (U16(table)) {
      case 1:
        return Need(gpos, table, 6, what) && Need(gpos, table + 6, 2ull * U16(table + 4), what);
      case 2:
        return Need(gpos, table, 4, what) && Need(gpos, table + 4, 6ull * U16(table + 2), what);
      default:
        return true;  // stb takes no class from it
    }
  }

  std::span<const std::uint8_t> _bytes;
  std::string _error;
  std::uint64_t _fontStart = 0;
  std::optional<Extent> _tables[std::size(TableTags)];
  Extent _cmap, _loca, _glyf;
  int _locaFormat = 0;
  int _glyphCount = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> _outlines;  // each glyph's bytes in the file
  std::vector<Glyph> _glyphs;
  // Scratch space that CheckSimpleGlyph and Reach each refill, so its content must not be relied
  // on across a call to either.
  std::vector<std::uint8_t> _flags;  // one glyph's point flags
};

}  // namespace

TrueTypeCheck::Result TrueTypeCheck::Check(std::span<const std::uint8_t> bytes) { return Checker(bytes).Run(); }

}  // namespace dots::ui
