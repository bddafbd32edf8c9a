#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/FilterMode.h"
#include "platform/assets/WrapMode.h"
#include "platform/core/Asset.h"
#include "platform/math/Color.h"

namespace dots::platform {

// A picture in memory: RGBA, 8 bits per channel, row 0 at the top (as image
// files store it). The renderer uploads it again whenever Version() moves.
class Texture final : public Asset {
 public:
  // The widest and tallest picture we take; larger ones are refused (or
  // capped, for textures made in code), so a hostile header cannot make us
  // allocate without bound.
  static constexpr int MaxSize = 8192;

  // Transparent pixels; sizes are kept within 0..MaxSize.
  static std::shared_ptr<Texture> Create(std::string name, int width, int height, std::string path = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  std::span<const std::uint8_t> Pixels() const { return _pixels; }
  // Rises with every change of the pixels.
  std::uint64_t Version() const { return _version; }

  WrapMode GetWrapMode() const { return _wrapMode; }
  void SetWrapMode(WrapMode mode) { _wrapMode = mode; }
  FilterMode GetFilterMode() const { return _filterMode; }
  void SetFilterMode(FilterMode mode) { _filterMode = mode; }

  // Decodes PNG, JPEG or BMP bytes into this texture, which takes the
  // picture's size. On failure the texture stays as it was and `error` says
  // why; nothing is logged here (the caller knows which file it was).
  bool LoadImage(std::span<const std::uint8_t> bytes);
  bool LoadImage(std::span<const std::uint8_t> bytes, std::string& error);

  // Transparent black outside the picture.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Replaces the whole picture; false (and no change) when `rgba` does not
  // hold width * height * 4 bytes or the size is outside 0..MaxSize.
  bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

 protected:
  // The pixels go; the size becomes 0 x 0.
  void ReleaseData() override;

 private:
  Texture(std::string name, std::string path, int width, int height);

  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _pixels;
  std::uint64_t _version = 0;
  WrapMode _wrapMode = WrapMode::Repeat;
  FilterMode _filterMode = FilterMode::Bilinear;
};

}  // namespace dots::platform
