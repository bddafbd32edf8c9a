#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/FilterMode.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureUploads.h"

namespace dots::platform {

class Texture;

// Draws draw lists on the page's canvas through WebGL 1 (OpenGL ES 2), the
// context WebBackend made current. One shader: texture times vertex colour,
// or the vertex colour alone for untextured batches. Each batch is one draw
// of its triangles (unrolled from the indices, which WebGL 1 holds to 16
// bits), with its clip rectangle as the scissor. Textures are uploaded on
// first use and again when their Version() moves, and leave with the
// texture, as on the desktop; once uploaded, a texture's own pixels are
// freed unless it is readable.
class WebGlRenderDevice final : public RenderDevice {
 public:
  WebGlRenderDevice();
  ~WebGlRenderDevice() override;
  WebGlRenderDevice(const WebGlRenderDevice&) = delete;
  WebGlRenderDevice& operator=(const WebGlRenderDevice&) = delete;

  // False, with `error` set, when the shaders could not be made.
  bool Open(std::string& error);

  // The canvas's drawing buffer in pixels.
  int Width() const override { return _width; }
  int Height() const override { return _height; }
  void SetSize(int width, int height);

  void Draw(const DrawList& list) override;
  // Read in the same task as the draw: the browser clears the buffer once it has shown it.
  std::vector<std::uint8_t> ReadPixels() override;
  void ReleaseGone() override { EvictGone(); }

  std::size_t CachedTextureCount() const { return _textures.Count(); }
  std::uint64_t UploadCount() const { return _uploads; }
  int MaxTextureSize() const { return _maxTextureSize; }

 private:
  struct CachedTexture {
    std::weak_ptr<const Texture> source;
    unsigned int name = 0;  // the GL texture
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    bool failed = false;
    bool warned = false;
    FilterMode filter = FilterMode::Bilinear;
    bool filterSet = false;
  };
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };

  CachedTexture* Prepare(const std::shared_ptr<const Texture>& texture);
  bool Upload(const Texture& texture, CachedTexture& entry);
  void Release(CachedTexture& entry);
  void EvictGone();
  void WarnOnce(bool& warned, const std::string& text);

  int _width = 0;
  int _height = 0;
  int _maxTextureSize = 2048;
  unsigned int _program = 0;
  unsigned int _buffer = 0;
  unsigned int _white = 0;  // a 1x1 white texture for untextured batches
  int _sizeUniform = -1;
  TextureUploads<CachedTexture> _textures;
  std::vector<Vertex> _vertices;  // scratch, kept to spare allocations
  std::size_t _bufferBytes = 0;
  std::uint64_t _uploads = 0;
  bool _warnedIndices = false;
  bool _warnedNumbers = false;
};

}  // namespace dots::platform
