/*
 * Loads fonts and draws their glyphs on demand into one growing picture per pixel size. Find
 * caches fonts by name and falls back to the configured files; FromBytes checks the data before
 * stb_truetype sees it. GetGlyph rasterises a character on first use into a pixel buffer in memory
 * and marks that size dirty, and Apply later hands changed buffers to their textures, so it has to
 * run after text is laid out and before it is drawn. LineWidth and PlaceLine walk a line by the
 * same advance, kerning and spacing.
 */
#include "platform/ui/UIFont.h"

// A private copy (static functions) compiled here rather than linked from
// libstb, so that the sanitizers and the fuzzer see inside it and the web
// build needs no library. It is only ever given fonts TrueTypeCheck passed.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/assets/ResourceStore.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/TrueTypeCheck.h"

namespace dots::ui {

using platform::Rect;
using platform::Texture;

namespace {

constexpr int InitialAtlasSize = 256;
constexpr int Padding = 1;  // keeps bilinear sampling from reaching a neighbour

// Also holds null for a name that gave no font at all, so such a name is looked up and warned
// about once until the engine resets.
std::map<std::string, std::shared_ptr<UIFont>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<UIFont>, std::less<>> fonts;
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { fonts.clear(); }), true);
  (void)resetWithEngine;
  return fonts;
}

std::vector<std::filesystem::path>& FallbackFiles() {
  static std::vector<std::filesystem::path> files;
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { files.clear(); }), true);
  (void)resetWithEngine;
  return files;
}

// The first fallback file that is a font that can be read, and its path.
std::shared_ptr<UIFont> FallbackFor(const std::string& name, std::string& usedFile) {
  for (const std::filesystem::path& file : FallbackFiles()) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > platform::ResourceStore::MaxFileBytes) continue;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) continue;
    if (auto font = UIFont::FromBytes(name, std::move(bytes))) {
      usedFile = file.string();
      return font;
    }
  }
  return nullptr;
}

// Raw pointers that own nothing: the constructor adds a font and the destructor takes it off,
// which lets ApplyAll reach fonts the cache has already dropped.
std::vector<UIFont*>& LiveFonts() {
  static std::vector<UIFont*> fonts;
  return fonts;
}

}  // namespace

void UIFont::SetFallbackFiles(std::vector<std::filesystem::path> files) { FallbackFiles() = std::move(files); }

struct UIFont::Impl {
  // One picture for one pixel size, filled in rows from the left: penX and penY are the next free
  // spot, rowHeight the tallest glyph of the current row.
  struct Size {
    float scale = 1;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::shared_ptr<Texture> texture;
    std::vector<std::uint8_t> pixels;  // RGBA, white with the coverage in alpha
    int width = InitialAtlasSize;
    int height = InitialAtlasSize;
    int penX = Padding;
    int penY = Padding;
    int rowHeight = 0;
    bool dirty = false;
    bool warnedFull = false;
  };

  // stbtt_fontinfo keeps a pointer into these bytes, so they must stay unchanged for as long as
  // info is used.
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};
  int glyphCount = 0;
  int ascent = 0;
  int descent = 0;
  // A std::map keeps its elements in place as others are added, so the references handed out by
  // SizeFor and Atlas stay good.
  std::map<int, Size> sizes;
  std::vector<std::uint8_t> scratch;

  // Characters outside Unicode and glyphs past the font's last read as its
  // missing glyph (0): stb must never be given such an index.
  int GlyphIndex(char32_t codepoint) const {
    if (codepoint > 0x10FFFF) return 0;
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    return index >= 0 && index < glyphCount ? index : 0;
  }

  Size& SizeFor(const std::string& fontName, int size) {
    auto found = sizes.find(size);
    if (found != sizes.end()) return found->second;
    Size& made = sizes[size];
    made.scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
    // White everywhere with zero alpha: filtering at a glyph's edge then fades it without mixing
    // in a dark colour.
    made.pixels.assign(static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height) * 4, 255);
    for (std::size_t i = 3; i < made.pixels.size(); i += 4) made.pixels[i] = 0;
    made.texture = Texture::Create(fontName + " " + std::to_string(size) + "px", made.width, made.height);
    made.texture->SetWrapMode(platform::WrapMode::Clamp);
    made.dirty = true;
    return made;
  }

  // Doubles the shorter side, keeping every glyph where it is.
  static bool Grow(Size& size) {
    // 256 x 256 becomes 512 x 256, then 512 x 512. Past MaxAtlasSize nothing is changed and the
    // answer is false.
    const int newWidth = size.width <= size.height ? size.width * 2 : size.width;
    const int newHeight = size.width <= size.height ? size.height : size.height * 2;
    if (newWidth > MaxAtlasSize || newHeight > MaxAtlasSize) return false;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight) * 4, 255);
    for (std::size_t i = 3; i < grown.size(); i += 4) grown[i] = 0;
    const std::size_t oldRow = static_cast<std::size_t>(size.width) * 4;
    const std::size_t newRow = static_cast<std::size_t>(newWidth) * 4;
    // Row by row, because a wider picture moves the start of each row but the first; the pixel
    // positions of glyphs stay the same.
    for (int y = 0; y < size.height; ++y) {
      std::copy_n(size.pixels.begin() + static_cast<std::ptrdiff_t>(oldRow * static_cast<std::size_t>(y)), oldRow,
                  grown.begin() + static_cast<std::ptrdiff_t>(newRow * static_cast<std::size_t>(y)));
    }
    size.pixels = std::move(grown);
    size.width = newWidth;
    size.height = newHeight;
    size.dirty = true;
    return true;
  }

  // A free spot of w x h, growing the picture if needed; false when full.
  static bool Place(Size& size, int w, int h, int& x, int& y) {
    while (true) {
      // Starts a new row when the glyph and its padding do not fit: at width 256, penX 250 and w
      // 10 reach 261, so penX returns to 1 and penY moves below the tallest glyph of the row. The
      // check is repeated after each Grow.
      if (size.penX + w + Padding > size.width) {
        size.penX = Padding;
        size.penY += size.rowHeight + Padding;
        size.rowHeight = 0;
      }
      if (size.penX + w + Padding <= size.width && size.penY + h + Padding <= size.height) break;
      if (!Grow(size)) return false;
    }
    x = size.penX;
    y = size.penY;
    size.penX += w + Padding;
    size.rowHeight = std::max(size.rowHeight, h);
    return true;
  }
};

UIFont::UIFont(std::string name, std::unique_ptr<Impl> impl) : _name(std::move(name)), _impl(std::move(impl)) {
  LiveFonts().push_back(this);
}

UIFont::~UIFont() {
  auto& live = LiveFonts();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<UIFont> UIFont::Find(std::string_view name) {
  auto& cache = Cache();
  const auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  platform::ResourceStore& store = platform::ResourceStore::Current();
  const std::string base = "Fonts/" + std::string(name);
  std::string file = base + ".ttf";
  auto bytes = store.ReadFile(file);
  if (!bytes) {
    bytes = store.ReadFile(base + ".otf");
    if (bytes) file = base + ".otf";
  }
  std::shared_ptr<UIFont> font;
  std::string problem;
  if (!bytes) {
    problem = "there is no font \"" + file + "\"";
  } else {
    std::string error;
    font = FromBytes(std::string(name), std::move(*bytes), error);
    if (font == nullptr) problem = "\"" + file + "\" is not a font that can be read (" + error + ")";
  }
  // The fallback font bears the requested name and is cached under it, so the missing file is not
  // tried again.
  if (font == nullptr) {
    std::string fallback;
    font = FallbackFor(std::string(name), fallback);
    platform::Log::Warning("UIFont: " + problem +
                           (font != nullptr ? "; its labels use " + fallback : "; its labels draw nothing"));
  }
  cache.emplace(std::string(name), font);
  return font;
}

std::shared_ptr<UIFont> UIFont::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
  std::string error;
  return FromBytes(std::move(name), std::move(bytes), error);
}

std::shared_ptr<UIFont> UIFont::FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  // Has to precede all use of stb_truetype, which does not check the offsets in a font file; it
  // also gives the glyph count that GlyphIndex limits to.
  const TrueTypeCheck::Result check = TrueTypeCheck::Check(impl->bytes);
  if (!check.error.empty()) {
    error = check.error;
    return nullptr;
  }
  impl->glyphCount = check.glyphCount;
  if (stbtt_InitFont(&impl->info, impl->bytes.data(), check.fontStart) == 0) {
    error = "stb_truetype does not take it";
    return nullptr;
  }
  int lineGap = 0;
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &lineGap);
  return std::shared_ptr<UIFont>(new UIFont(std::move(name), std::move(impl)));
}

int UIFont::ClampSize(int size) { return platform::Mathf::Clamp(size, MinSize, MaxSize); }

// The metrics are in font units and the scale maps ascent minus descent to the size: with ascent
// 1500, descent -500 and size 20 it is 0.01, giving 15 here and -5 from Descent.
float UIFont::Ascent(int size) const {
  return static_cast<float>(_impl->ascent) *
         stbtt_ScaleForPixelHeight(&_impl->info, static_cast<float>(ClampSize(size)));
}

float UIFont::Descent(int size) const {
  return static_cast<float>(_impl->descent) *
         stbtt_ScaleForPixelHeight(&_impl->info, static_cast<float>(ClampSize(size)));
}

float UIFont::Kerning(char32_t left, char32_t right, int size) const {
  const int kern = stbtt_GetGlyphKernAdvance(&_impl->info, _impl->GlyphIndex(left), _impl->GlyphIndex(right));
  if (kern == 0) return 0.0f;
  return static_cast<float>(kern) * stbtt_ScaleForPixelHeight(&_impl->info, static_cast<float>(ClampSize(size)));
}

const UIFont::Glyph& UIFont::GetGlyph(char32_t codepoint, int size) {
  size = ClampSize(size);
  Impl::Size& cache = _impl->SizeFor(_name, size);
  const auto found = cache.glyphs.find(codepoint);
  if (found != cache.glyphs.end()) return found->second;

  Glyph glyph;
  const int index = _impl->GlyphIndex(codepoint);
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&_impl->info, index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * cache.scale;
  stbtt_vertex* vertices = nullptr;
  const int vertexCount = stbtt_GetGlyphShape(&_impl->info, index, &vertices);
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBox(&_impl->info, index, cache.scale, cache.scale, &x0, &y0, &x1, &y1);
  // The box in a glyph's header need not hold its outline. Drawn in a box
  // that does, stb's work stays in proportion to the picture, however far a
  // damaged outline reaches (beyond MaxAtlasSize the glyph is blank).
  auto include = [&](float x, float y) {
    x0 = std::min(x0, static_cast<int>(std::floor(x * cache.scale)));
    x1 = std::max(x1, static_cast<int>(std::ceil(x * cache.scale)));
    // The picture's y runs down and the font's up, hence the sign: at scale 0.01 a point at y 1234
    // gives -12.34, so y0 is at most -13 and y1 at least -12.
    y0 = std::min(y0, static_cast<int>(std::floor(-y * cache.scale)));
    y1 = std::max(y1, static_cast<int>(std::ceil(-y * cache.scale)));
  };
  for (int i = 0; i < vertexCount; ++i) {
    include(vertices[i].x, vertices[i].y);
    // A quadratic curve stays within the triangle of its ends and control point, so taking in the
    // control point bounds it.
    if (vertices[i].type == STBTT_vcurve) include(vertices[i].cx, vertices[i].cy);
  }
  const int w = x1 - x0;
  const int h = y1 - y0;
  int x = 0;
  int y = 0;
  // A glyph with no outline, such as a space, keeps its advance but gets no spot in the picture.
  if (vertexCount > 0 && w > 0 && h > 0 && w < MaxAtlasSize && h < MaxAtlasSize) {
    if (Impl::Place(cache, w, h, x, y)) {
      _impl->scratch.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
      stbtt__bitmap bitmap{w, h, w, _impl->scratch.data()};
      // Shifted by x0 and y0 so the box starts at the corner of scratch, and flipped so its first
      // row is the glyph's top.
      stbtt_Rasterize(&bitmap, 0.35f, vertices, vertexCount, cache.scale, cache.scale, 0, 0, x0, y0, 1, nullptr);
      for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
          // The alpha byte of the pixel: for a glyph placed at (1, 1) in a picture 256 wide, the
          // first is (256 + 1) * 4 + 3 = 1031.
          const std::size_t target = (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(cache.width) +
                                      static_cast<std::size_t>(x + column)) *
                                         4 +
                                     3;
          cache.pixels[target] = _impl->scratch[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                                static_cast<std::size_t>(column)];
        }
      }
      glyph.rect = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
      // left and top are offsets from the pen and the baseline, with top counted upwards: y0 of
      // -13 gives 13.
      glyph.left = static_cast<float>(x0);
      glyph.top = static_cast<float>(-y0);
      cache.dirty = true;
    } else if (!cache.warnedFull) {
      cache.warnedFull = true;
      platform::Log::Warning("UIFont \"" + _name + "\": the glyph picture for " + std::to_string(size) +
                             " px is full; further glyphs of that size are blank");
    }
  }
  stbtt_FreeShape(&_impl->info, vertices);
  // Blank glyphs are kept too, so a full picture is not tried again for the same character. The
  // reference outlives later insertions, as unordered_map does not move its elements.
  return cache.glyphs.emplace(codepoint, glyph).first->second;
}

// Glyphs drawn since the last Apply are not in it yet; growth keeps the same texture object.
const std::shared_ptr<Texture>& UIFont::Atlas(int size) { return _impl->SizeFor(_name, ClampSize(size)).texture; }

void UIFont::Apply() {
  for (auto& [size, cache] : _impl->sizes) {
    if (!cache.dirty) continue;
    cache.texture->SetPixels(cache.width, cache.height, cache.pixels);
    cache.dirty = false;
  }
}

void UIFont::ApplyAll() {
  for (UIFont* font : LiveFonts()) font->Apply();
}

float UIFont::LineWidth(const std::u32string& line, int size, float spacing) {
  float width = 0;
  char32_t previous = 0;
  for (char32_t c : line) {
    if (previous != 0) width += Kerning(previous, c, size);
    width += GetGlyph(c, size).advance + spacing;
    previous = c;
  }
  // Spacing goes between characters only: three advances of 10 with spacing 2 add up to 36, and
  // the width is 34.
  return line.empty() ? 0 : width - spacing;
}

void UIFont::PlaceLine(const std::u32string& line, int size, float pen, float baseline, float spacing,
                       std::vector<PlacedGlyph>& out) {
  char32_t previous = 0;
  for (char32_t c : line) {
    if (previous != 0) pen += Kerning(previous, c, size);
    const Glyph& glyph = GetGlyph(c, size);
    if (glyph.rect.width > 0.0f) {
      // Rounded to a whole pixel for sharp glyphs, while pen keeps its fraction so that the
      // rounding errors do not add up: pen 10.4 and left 1 give 11.
      const float left = std::round(pen + glyph.left);
      const float top = baseline + glyph.top;
      out.push_back({{left, top - glyph.rect.height}, {left + glyph.rect.width, top}, glyph.rect});
    }
    pen += glyph.advance + spacing;
    previous = c;
  }
}

}  // namespace dots::ui
