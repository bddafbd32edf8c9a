/*
 * Turns a draw list into SDL calls on a renderer owned elsewhere. Draw clears the target, checks
 * each batch, gets its picture through Prepare (which calls Upload when the cache asks for it),
 * converts the vertices into the shared scratch vector and draws them as triangles. On a window's
 * software renderer, CopyRectangle first tries to draw a plain quad from that same vector as one
 * copy. Failures skip the batch and are logged through WarnOnce, so one bad batch doesn't stop the
 * frame. The cache is trimmed after the last batch.
 */
#include "platform/backend/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <string>

#include "platform/assets/Texture.h"
#include "platform/log/Log.h"
#include "platform/system/MemoryReturn.h"

namespace dots::platform {

namespace {

// Rounds to the nearest step and clamps outside 0 to 1: 0.5 gives 127.5, which becomes 128.
Uint8 ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // NaN lands here too
  if (channel >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(channel * 255.0f));
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Looks at the fourth byte of each RGBA texel and stops at the first below 255. An empty span
// counts as opaque.
bool IsOpaque(std::span<const std::uint8_t> rgba) {
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return false;
  }
  return true;
}

// Whole pixels covering the rectangle, cut to the target; empty when it
// covers none (or is not a number).
SDL_Rect ClipPixels(const Rect& clip, int width, int height) {
  // Clamping before the cast keeps huge values out of the int conversion. On a 100 pixel wide
  // target, edges 10.4 and 120.7 become 10 and 100, so the width is 90. A clip wholly past the
  // right edge gives 100 and 100, so width 0.
  const auto cut = [](float value, int limit) {
    if (!(value > 0.0f)) return 0;
    return value >= static_cast<float>(limit) ? limit : static_cast<int>(value);
  };
  const int left = cut(std::floor(clip.XMin()), width);
  const int top = cut(std::floor(clip.YMin()), height);
  const int right = cut(std::ceil(clip.XMax()), width);
  const int bottom = cut(std::ceil(clip.YMax()), height);
  return {left, top, right - left, bottom - top};
}

SDL_ScaleMode ScaleModeOf(FilterMode filter) {
  return filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, Target target)
    : _renderer(renderer), _target(target), _textureFormat(SDL_PIXELFORMAT_RGBA32) {
  // SDL's software renderer copies a picture of another format through a
  // whole converted copy at every scaled draw: on a window, pictures are kept
  // in the window's own format instead, converted once as they are uploaded.
  SDL_RendererInfo info{};
  // A software renderer on a plain surface has no window, so it keeps RGBA32 uploads and draws
  // quads as triangles.
  SDL_Window* window = renderer != nullptr ? SDL_RenderGetWindow(renderer) : nullptr;
  if (window != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    // Upload sizes its converted buffer and its row pitch at four bytes a pixel, so only formats
    // of that size can replace RGBA32.
    if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(format)) {
      _textureFormat = format;
    }
    _copyRectangles = true;
  }
}

SdlRenderDevice::~SdlRenderDevice() {
  // The entries hold raw SDL_Texture pointers that don't free themselves.
  _textures.ReleaseAll([this](CachedTexture& entry) { Release(entry); });
}

int SdlRenderDevice::Width() const {
  int width = 0;
  int height = 0;
  // A missing renderer and a failed query both read as size 0, which ReadPixels takes as nothing
  // to read.
  if (_renderer == nullptr || SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) return 0;
  return width;
}

int SdlRenderDevice::Height() const {
  int width = 0;
  int height = 0;
  if (_renderer == nullptr || SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) return 0;
  return height;
}

void SdlRenderDevice::Draw(const DrawList& list) {
  if (_renderer == nullptr) return;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);

  // Matches the state that `clipping` starts from: an unclipped batch resets the clip only when an
  // earlier batch here set one.
  SDL_RenderSetClipRect(_renderer, nullptr);
  const Color clear = list.clearColor;
  SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(_renderer);

  bool clipping = false;
  for (const DrawBatch& batch : list.batches) {
    if (batch.vertices.empty() || batch.indices.empty()) continue;
    const std::size_t vertexCount = batch.vertices.size();
    // SDL takes both counts as int and the indices as triples. Each index must also name an
    // existing vertex: with 4 vertices, an index of 4 or -1 rejects the whole batch.
    bool sound = vertexCount <= static_cast<std::size_t>(INT_MAX) && batch.indices.size() % 3 == 0 &&
                 batch.indices.size() <= static_cast<std::size_t>(INT_MAX);
    for (std::size_t i = 0; sound && i < batch.indices.size(); ++i) {
      sound = batch.indices[i] >= 0 && static_cast<std::size_t>(batch.indices[i]) < vertexCount;
    }
    if (!sound) {
      WarnOnce(_warnedIndices, "Draw list: a batch with broken triangle indices was skipped");
      continue;
    }

    CachedTexture* entry = nullptr;
    if (batch.texture != nullptr) {
      entry = Prepare(batch.texture);
      // This batch has a picture that can't be drawn now. Going on with a null entry would paint
      // it as a plain coloured shape.
      if (entry == nullptr) continue;
    }

    if (batch.clipped) {
      const SDL_Rect rect = ClipPixels(batch.clip, width, height);
      // Skipping here leaves the previous clip set and `clipping` unchanged, so the two still
      // agree for the next batch.
      if (rect.w <= 0 || rect.h <= 0) continue;
      SDL_RenderSetClipRect(_renderer, &rect);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(_renderer, nullptr);
      clipping = false;
    }

    // The size must be exact, because CopyRectangle walks the whole vector; leftovers from a
    // larger batch would be taken as corners.
    _vertices.resize(vertexCount);
    // Starts from the picture's texels, or true without a picture; a single vertex with alpha
    // below 255 then turns blending on for the batch.
    bool opaque = entry == nullptr || entry->opaque;
    bool finite = true;
    for (std::size_t i = 0; i < vertexCount; ++i) {
      const DrawVertex& from = batch.vertices[i];
      // Colours need no such check, since ToByte turns a NaN channel into 0.
      finite = finite && IsFinite(from.position) && IsFinite(from.uv);
      SDL_Vertex& to = _vertices[i];
      to.position = {from.position.x, from.position.y};
      to.color = {ToByte(from.color.r), ToByte(from.color.g), ToByte(from.color.b), ToByte(from.color.a)};
      to.tex_coord = {from.uv.x, from.uv.y};
      opaque = opaque && to.color.a == 255;
    }
    if (!finite) {
      WarnOnce(_warnedNumbers, "Draw list: a batch with positions that are not numbers was skipped");
      continue;
    }

    // Opaque sources look the same unblended, and the software renderer
    // copies them much faster that way.
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = entry != nullptr ? entry->texture : nullptr;
    // SDL keeps the blend mode on the texture for textured draws and on the renderer for the rest.
    // It is set for each batch because the same picture may be drawn opaque once and faded the
    // next time.
    if (texture != nullptr) {
      SDL_SetTextureBlendMode(texture, blend);
    } else {
      SDL_SetRenderDrawBlendMode(_renderer, blend);
    }
    // The counts only make a rectangle possible; CopyRectangle checks the corners. When it returns
    // false, the same vertices go on to the triangle path below.
    if (_copyRectangles && vertexCount == 4 && batch.indices.size() == 6 &&
        CopyRectangle(texture, entry, width, height))
      continue;
    if (SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(vertexCount), batch.indices.data(),
                           static_cast<int>(batch.indices.size())) != 0) {
      WarnOnce(_warnedGeometry, std::string("Draw list: SDL could not draw a batch: ") + SDL_GetError());
    }
  }
  if (clipping) SDL_RenderSetClipRect(_renderer, nullptr);
  EvictGone();
}

// One upright quad in one colour (a page's background): a rectangle copy. SDL's
// software renderer draws such a quad as two triangles through a scratch copy
// of the whole rectangle at every draw; a copy goes straight to the target.
bool SdlRenderDevice::CopyRectangle(SDL_Texture* texture, const CachedTexture* entry, int targetWidth,
                                    int targetHeight) {
  // The bounds of the four vertices are the candidate rectangle; the loop below then requires each
  // vertex to sit on one of its corners.
  float xMin = _vertices[0].position.x, xMax = xMin, yMin = _vertices[0].position.y, yMax = yMin;
  for (const SDL_Vertex& v : _vertices) {
    xMin = std::min(xMin, v.position.x);
    xMax = std::max(xMax, v.position.x);
    yMin = std::min(yMin, v.position.y);
    yMax = std::max(yMax, v.position.y);
  }
  if (!(xMax > xMin) || !(yMax > yMin)) return false;
  float uLeft = -1, uRight = -1, vTop = -1, vBottom = -1;
  const SDL_Color color = _vertices[0].color;
  for (const SDL_Vertex& v : _vertices) {
    const bool left = v.position.x == xMin;
    const bool top = v.position.y == yMin;
    if ((!left && v.position.x != xMax) || (!top && v.position.y != yMax)) return false;  // not upright
    if (v.color.r != color.r || v.color.g != color.g || v.color.b != color.b || v.color.a != color.a) return false;
    // Each edge has one texture coordinate, with -1 meaning not seen yet. The first vertex on an
    // edge sets it and later ones must match: if one left corner has u 0 and the other 0.5, the
    // quad is refused.
    float& u = left ? uLeft : uRight;
    float& w = top ? vTop : vBottom;
    if ((u >= 0 && u != v.tex_coord.x) || (w >= 0 && w != v.tex_coord.y)) return false;  // sheared or rotated
    u = v.tex_coord.x;
    w = v.tex_coord.y;
  }
  // Both edges of each axis have a vertex by now, so a value still below zero is a texture
  // coordinate outside the picture.
  if (uLeft < 0 || uRight < 0 || vTop < 0 || vBottom < 0) return false;
  if (texture == nullptr) {
    const SDL_FRect target{xMin, yMin, xMax - xMin, yMax - yMin};
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    return SDL_RenderFillRectF(_renderer, &target) == 0;
  }
  if (entry == nullptr || !(uRight > uLeft) || !(vBottom > vTop)) return false;  // mirrored: left to the triangles
  // Only the part on the target: SDL scales a rectangle that reaches past the
  // target's edges through a scratch copy of it (a cover picture always does).
  const float left = std::max(xMin, 0.0f);
  const float top = std::max(yMin, 0.0f);
  const float right = std::min(xMax, static_cast<float>(targetWidth));
  const float bottom = std::min(yMax, static_cast<float>(targetHeight));
  // True tells Draw the batch is dealt with, so it doesn't try the triangles.
  if (!(right > left) || !(bottom > top)) return true;  // nothing of it shows
  // Cuts the source in step with the target. For x from -100 to 300 on a target 200 wide, u from 0
  // to 1 and a picture 400 wide, a pixel is 0.0025 of u; the visible 0 to 200 gives u 0.25 to
  // 0.75, so source x is 100 and width 200.
  const float uPerPixel = (uRight - uLeft) / (xMax - xMin);
  const float vPerPixel = (vBottom - vTop) / (yMax - yMin);
  const float u0 = uLeft + (left - xMin) * uPerPixel;
  const float u1 = uLeft + (right - xMin) * uPerPixel;
  const float v0 = vTop + (top - yMin) * vPerPixel;
  const float v1 = vTop + (bottom - yMin) * vPerPixel;
  const auto w = static_cast<float>(entry->width);
  const auto h = static_cast<float>(entry->height);
  // Adding 0.5 before the cast rounds to the nearest texel. The minimum of 1 keeps a strongly
  // enlarged sliver from rounding to an empty source.
  const SDL_Rect source{static_cast<int>(u0 * w + 0.5f), static_cast<int>(v0 * h + 0.5f),
                        std::max(1, static_cast<int>((u1 - u0) * w + 0.5f)),
                        std::max(1, static_cast<int>((v1 - v0) * h + 0.5f))};
  const SDL_FRect target{left, top, right - left, bottom - top};
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  const bool drawn = SDL_RenderCopyF(_renderer, texture, &source, &target) == 0;
  // The modulation stays on the texture after the draw, so it is put back to neutral whether or
  // not the copy worked.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return drawn;
}

std::vector<std::uint8_t> SdlRenderDevice::ReadPixels() {
  const int width = Width();
  const int height = Height();
  if (width <= 0 || height <= 0) return {};
  // Rows are packed without padding, four bytes a pixel: 640 by 480 needs 1,228,800 bytes.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    WarnOnce(_warnedReadBack, std::string("Could not read the drawn picture back: ") + SDL_GetError());
    return {};
  }
  return rgba;
}

SdlRenderDevice::CachedTexture* SdlRenderDevice::Prepare(const std::shared_ptr<const Texture>& texture) {
  // A picture still decoding is left out of this frame on a window, which
  // then shows sooner; it comes in the frame after it is ready.
  const bool notNow = _target == Target::Window && !texture->IsReady();
  CachedTexture* prepared = _textures.Prepare(
      texture, notNow, [this](CachedTexture& entry) { Release(entry); },
      [this](const Texture& picture, CachedTexture& entry) { return Upload(picture, entry); });
  // An entry without a texture is an empty picture, which Upload accepts but gives nothing to
  // draw.
  if (prepared == nullptr || prepared->texture == nullptr) return nullptr;
  CachedTexture& entry = *prepared;
  // The filter is kept apart from the pixels, so changing it needs no new upload. Upload clears
  // filterSet when it creates a texture, which makes the mode be set again here.
  if (!entry.filterSet || entry.filter != texture->GetFilterMode()) {
    entry.filter = texture->GetFilterMode();
    entry.filterSet = true;
    SDL_SetTextureScaleMode(entry.texture, ScaleModeOf(entry.filter));
  }
  return &entry;
}

bool SdlRenderDevice::Upload(const Texture& texture, CachedTexture& entry) {
  // First: a deferred picture is decoded here, and one found damaged has no size left.
  const std::span<const std::uint8_t> pixels = texture.Pixels();
  const int width = texture.Width();
  const int height = texture.Height();
  // An empty picture draws nothing, and that is no fault.
  if (width <= 0 || height <= 0) {
    Release(entry);
    return true;
  }
  // Checked before IsOpaque so that missing pixels, an empty span that would pass as opaque, don't
  // influence the format.
  const bool sized = pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  // The window's format may have no alpha: a picture that needs it keeps it in the same layout with alpha.
  Uint32 format = _textureFormat;
  if (sized && !IsOpaque(pixels) && !SDL_ISPIXELFORMAT_ALPHA(_textureFormat)) {
    format = _textureFormat == SDL_PIXELFORMAT_RGB888   ? Uint32{SDL_PIXELFORMAT_ARGB8888}
             : _textureFormat == SDL_PIXELFORMAT_BGR888 ? Uint32{SDL_PIXELFORMAT_ABGR8888}
                                                        : Uint32{SDL_PIXELFORMAT_RGBA32};
  }
  // A new version with the same size and format reuses the SDL texture and only replaces its
  // pixels.
  if (entry.texture == nullptr || entry.width != width || entry.height != height || entry.format != format) {
    Release(entry);
    entry.texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (entry.texture == nullptr) {
      WarnOnce(entry.warned, "Texture \"" + texture.Name() + "\" (" + std::to_string(width) + "x" +
                                 std::to_string(height) + ") could not be uploaded: " + SDL_GetError() +
                                 "; it is not drawn");
      return false;
    }
    entry.width = width;
    entry.height = height;
    entry.format = format;
    entry.filterSet = false;
  }
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
    WarnOnce(entry.warned, "Texture \"" + texture.Name() +
                               "\" has no pixels left to upload (they were freed when another device drew it; "
                               "make it readable to draw it on several); it is not drawn");
    Release(entry);
    return false;
  }
  const std::uint8_t* upload = pixels.data();
  std::vector<std::uint8_t> converted;
  if (format != SDL_PIXELFORMAT_RGBA32) {
    converted.resize(pixels.size());
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4, format, converted.data(),
                          width * 4) == 0) {
      upload = converted.data();
    } else {
      upload = nullptr;
    }
  }
  // Null marks a failed conversion. The texture is released too, so no entry is left with
  // undefined contents.
  if (upload == nullptr) {
    WarnOnce(entry.warned, "Texture \"" + texture.Name() + "\" could not be converted: " + SDL_GetError());
    Release(entry);
    return false;
  }
  if (SDL_UpdateTexture(entry.texture, nullptr, upload, width * 4) != 0) {
    WarnOnce(entry.warned,
             "Texture \"" + texture.Name() + "\" could not be uploaded: " + SDL_GetError() + "; it is not drawn");
    Release(entry);
    return false;
  }
  // Must come before the pixels are freed below, as the span only views them.
  entry.opaque = IsOpaque(pixels);
  ++_uploads;
  // The renderer holds its own copy now.
  texture.FreePixelsAfterUpload();
  return true;
}

// Can be called on an empty entry. The null texture is what makes the next Upload create a new
// one.
void SdlRenderDevice::Release(CachedTexture& entry) {
  if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
  entry.width = 0;
  entry.height = 0;
}

void SdlRenderDevice::EvictGone() {
  // An upload is as large as its picture: its memory goes back to the system with it.
  if (_textures.ReleaseGone([this](CachedTexture& entry) { Release(entry); })) MemoryReturn::GiveBackFreed();
}

// The caller's flag sets the scope: the device's flags silence a kind of fault for all batches, an
// entry's flag only its own picture. Without them a lasting fault would be logged at every Draw.
void SdlRenderDevice::WarnOnce(bool& warned, const std::string& text) {
  if (warned) return;
  warned = true;
  Log::Warning(text);
}

}  // namespace dots::platform
