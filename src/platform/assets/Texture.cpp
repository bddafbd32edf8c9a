#include "platform/assets/Texture.h"

#include <algorithm>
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
  std::optional<StbImage::Image> image = StbImage::Decode(bytes, MaxSize, error);
  if (!image) return false;
  _width = image->Width;
  _height = image->Height;
  _pixels = std::move(image->Rgba);
  ++_version;
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  const std::uint8_t* p = &_pixels[ByteCount(_width, y) + static_cast<std::size_t>(x) * 4u];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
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
  _width = width;
  _height = height;
  _pixels = std::move(rgba);
  ++_version;
  return true;
}

void Texture::ReleaseData() {
  std::vector<std::uint8_t>().swap(_pixels);
  _width = 0;
  _height = 0;
  ++_version;
}

}  // namespace dots::platform
