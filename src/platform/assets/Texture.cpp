/*
 * Keeps a picture as RGBA bytes in _pixels, or still packed in _encoded, or on its way from a
 * worker through _decoding. LoadImageDeferred stores the packed bytes, IsReady hands them to a
 * worker, and FinishDecode brings the result into _pixels, decoding on the calling thread when no
 * worker was started. Calls that replace the picture drop both pending forms first. Each change to
 * the picture raises _version, so a renderer can tell that its copy is old.
 */
#include "platform/assets/Texture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/assets/StbImage.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

std::size_t ByteCount(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

std::uint8_t ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // NaN lands here too
  if (channel >= 1.0f) return 255;
  // Rounds to the nearest step: 0.5 gives 127.5 and so 128. Without the test above, 1.5 would give
  // 383 and wrap to 127.
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

}  // namespace

Texture::Texture(std::string name, std::string path, int width, int height)
    : Asset(std::move(name), std::move(path)), _width(width), _height(height), _pixels(ByteCount(width, height), 0) {}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height, std::string path) {
  const int cappedWidth = std::clamp(width, 0, MaxSize);
  const int cappedHeight = std::clamp(height, 0, MaxSize);
  if (cappedWidth != width || cappedHeight != height) {
    Log::Warning("Texture \"" + name + "\": size " + std::to_string(width) + "x" + std::to_string(height) +
                 " kept within 0.." + std::to_string(MaxSize));
  }
  return std::shared_ptr<Texture>(new Texture(std::move(name), std::move(path), cappedWidth, cappedHeight));
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
  std::string error;
  return LoadImage(bytes, error);
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes, std::string& error) {
  // Decoded into a local first, so a failure returns before any member has changed.
  std::optional<StbImage::Image> image = StbImage::Decode(bytes, MaxSize, error);
  if (!image) return false;
  _decoding = {};  // an older deferred decode is not wanted (this waits for one running)
  _encoded = {};
  _width = image->Width;
  _height = image->Height;
  _pixels = std::move(image->Rgba);
  _pixelsFreed = false;
  ++_version;
  return true;
}

bool Texture::LoadImageDeferred(std::vector<std::uint8_t> bytes, std::string& error) {
  int width = 0;
  int height = 0;
  if (!StbImage::ReadSize(bytes, MaxSize, width, height, error)) return false;
  _decoding = {};
  _width = width;
  _height = height;
  std::vector<std::uint8_t>().swap(_pixels);
  _encoded = std::move(bytes);
  _pixelsFreed = false;
  ++_version;
  return true;
}

Texture::Decoded Texture::Decode(const std::vector<std::uint8_t>& bytes, int width, int height) {
  Decoded decoded;
  std::optional<StbImage::Image> image = StbImage::Decode(bytes, MaxSize, decoded.error);
  // The size was already announced from the header, so pixels of another size are refused; an
  // empty rgba tells FinishDecode of the failure.
  if (image && image->Width == width && image->Height == height) {
    decoded.rgba = std::move(image->Rgba);
  } else if (image) {
    decoded.error = "its size changed while decoding";
  }
  return decoded;
}

// True means that nothing is pending, not that the picture is good: after a failed decode it is
// also true, with the size 0 x 0.
bool Texture::IsReady() const {
  if (!_encoded.empty()) {
    // The worker owns the bytes and copies of the size, so it touches no member while it runs.
    _decoding = std::async(std::launch::async, [bytes = std::move(_encoded), width = _width, height = _height] {
      return Decode(bytes, width, height);
    });
    // Must be empty from here on: FinishDecode looks at _encoded before _decoding and would
    // otherwise pass over the worker's result.
    _encoded = {};
    return false;
  }
  if (!_decoding.valid()) return true;
  if (_decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  FinishDecode();
  return true;
}

// Only the call that meets a failed decode returns false; later ones find nothing pending and
// return true. The version rises on failure too, since the size drops to 0 x 0.
bool Texture::FinishDecode() const {
  Decoded decoded;
  if (!_encoded.empty()) {
    decoded = Decode(_encoded, _width, _height);
    _encoded = {};
  } else if (_decoding.valid()) {
    decoded = _decoding.get();
  } else {
    return true;
  }
  ++_version;
  if (decoded.rgba.empty()) {
    Log::Warning("Texture \"" + Path() + "\" cannot be decoded: " + decoded.error + "; it stays empty");
    _width = 0;
    _height = 0;
    return false;
  }
  _pixels = std::move(decoded.rgba);
  return true;
}

std::span<const std::uint8_t> Texture::Pixels() const {
  FinishDecode();
  return _pixels;
}

void Texture::FreePixelsAfterUpload() const {
  // Pending pixels cannot be the ones just uploaded, and a texture that holds none must not be
  // marked as freed.
  if (_readable || _decoding.valid() || !_encoded.empty() || _pixels.empty()) return;
  std::vector<std::uint8_t>().swap(_pixels);
  _pixelsFreed = true;
}

bool Texture::CheckPixels(const char* use) const {
  FinishDecode();
  if (!_pixelsFreed) return true;
  if (!_warnedFreed) {
    _warnedFreed = true;
    Log::Warning("Texture \"" + Name() + "\" cannot " + use +
                 " pixels: they were freed once drawn (a texture that is read back must be made readable)");
  }
  return false;
}

Color Texture::GetPixel(int x, int y) const {
  // CheckPixels has to run before the bounds tests, because finishing a deferred decode may set
  // the size to 0 x 0.
  if (!CheckPixels("read") || x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  // ByteCount of y rows is the row's offset: at width 10, pixel (3, 2) starts at 80 + 12 = 92.
  const std::uint8_t* p = &_pixels[ByteCount(_width, y) + static_cast<std::size_t>(x) * 4u];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
  if (!CheckPixels("change") || x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t* p = &_pixels[ByteCount(_width, y) + static_cast<std::size_t>(x) * 4u];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
  ++_version;
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width < 0 || height < 0 || width > MaxSize || height > MaxSize || rgba.size() != ByteCount(width, height)) {
    return false;
  }
  _decoding = {};
  _encoded = {};
  _width = width;
  _height = height;
  _pixels = std::move(rgba);
  _pixelsFreed = false;
  ++_version;
  return true;
}

void Texture::ReleaseData() {
  _decoding = {};  // waits for a decode still running, whose result is not wanted
  _encoded = {};
  std::vector<std::uint8_t>().swap(_pixels);
  _pixelsFreed = false;
  _width = 0;
  _height = 0;
  ++_version;
}

}  // namespace dots::platform
