#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/FilterMode.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureUploads.h"

// SDL's own names; SDL headers stay out of the device's users.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace dots::platform {

// Draws draw lists through an SDL_Renderer it does not own: a window's, or a
// software one on a surface. Textures are uploaded on first use and again
// only when their Version() moves; textures that died or were let go leave
// the cache at the end of the next Draw. Once uploaded, a texture's own
// pixels are freed unless it is readable (Texture::FreePixelsAfterUpload).
class SdlRenderDevice final : public RenderDevice {
 public:
  // The renderer must outlive the device: the destructor frees the uploads.
  enum class Target {
    // Screenshots: every list is drawn whole, and a deferred picture
    // (Texture::LoadImageDeferred) is decoded at once so it is in it.
    Picture,
    // A window: a deferred picture is left out until its decode on a worker
    // thread has ended, so the first frames show sooner.
    Window,
  };
  explicit SdlRenderDevice(SDL_Renderer* renderer, Target target = Target::Picture);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // The renderer's output in pixels.
  int Width() const override;
  int Height() const override;
  // Clears the whole target with the list's clear colour, then draws the
  // batches in order. Nothing is presented or flushed.
  void Draw(const DrawList& list) override;
  // On a window, read before it presents: what follows Present is undefined.
  std::vector<std::uint8_t> ReadPixels() override;
  void ReleaseGone() override { EvictGone(); }

  // Textures held on the renderer now, and uploads done so far.
  std::size_t CachedTextureCount() const { return _textures.Count(); }
  std::uint64_t UploadCount() const { return _uploads; }

 private:
  struct CachedTexture {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    std::uint32_t format = 0;  // SDL's pixel format of the upload
    bool opaque = false;       // every texel has full alpha, so blending can be skipped
    bool failed = false;       // this version could not be uploaded
    bool warned = false;
    FilterMode filter = FilterMode::Bilinear;
    bool filterSet = false;
  };

  // The uploaded texture for this batch's texture, or null when its batch
  // is to be skipped.
  CachedTexture* Prepare(const std::shared_ptr<const Texture>& texture);
  bool Upload(const Texture& texture, CachedTexture& entry);
  // Draws the batch in _vertices as one rectangle copy on a target of this
  // size; false (nothing drawn) when it is not one.
  bool CopyRectangle(SDL_Texture* texture, const CachedTexture* entry, int targetWidth, int targetHeight);
  void Release(CachedTexture& entry);
  void EvictGone();
  void WarnOnce(bool& warned, const std::string& text);

  SDL_Renderer* _renderer;
  Target _target;
  std::uint32_t _textureFormat;  // SDL's pixel format of the uploads
  bool _copyRectangles = false;  // a window's software renderer: upright quads as rectangle copies
  TextureUploads<CachedTexture> _textures;
  std::vector<SDL_Vertex> _vertices;  // scratch, kept to spare allocations
  std::uint64_t _uploads = 0;
  bool _warnedGeometry = false;
  bool _warnedIndices = false;
  bool _warnedNumbers = false;
  bool _warnedReadBack = false;
};

}  // namespace dots::platform
