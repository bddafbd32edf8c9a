#pragma once

#include <cstdint>
#include <future>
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
//
// Once a render device holds its own copy, it frees the pixels here unless
// the texture is readable: code that reads pixels back (GetPixel, Pixels)
// after drawing says so with SetReadable(true). A large picture may also be
// decoded only when it is first drawn, on a worker thread (LoadImageDeferred):
// its size is known at once, its pixels once IsReady() says so, and reading
// them decodes them at once.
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
  // Decodes a deferred picture first (or waits for its decode); empty once
  // freed after an upload.
  std::span<const std::uint8_t> Pixels() const;
  // Rises with every change of the pixels, and when decoded pixels arrive.
  std::uint64_t Version() const { return _version; }

  // Readable textures keep their pixels after upload.
  bool IsReadable() const { return _readable; }
  void SetReadable(bool readable) { _readable = readable; }
  // For render devices, right after they copied the pixels: frees them
  // unless the texture is readable. Size, version and settings stay.
  void FreePixelsAfterUpload() const;
  // Whether the pixels were freed after an upload.
  bool PixelsFreed() const { return _pixelsFreed; }

  // False while a deferred picture is not decoded yet: the first call starts
  // its decode on a worker thread, and the call after it ended takes it in.
  bool IsReady() const;

  WrapMode GetWrapMode() const { return _wrapMode; }
  void SetWrapMode(WrapMode mode) { _wrapMode = mode; }
  FilterMode GetFilterMode() const { return _filterMode; }
  void SetFilterMode(FilterMode mode) { _filterMode = mode; }

  // Decodes PNG, JPEG or BMP bytes into this texture, which takes the
  // picture's size. On failure the texture stays as it was and `error` says
  // why; nothing is logged here (the caller knows which file it was).
  bool LoadImage(std::span<const std::uint8_t> bytes);
  bool LoadImage(std::span<const std::uint8_t> bytes, std::string& error);
  // The same, but only the header is read now (refusing what LoadImage
  // refuses by its header); the bytes are kept, small beside the pixels, and
  // decoded when first wanted (IsReady, Pixels). A picture found damaged then
  // is logged and becomes 0 x 0.
  bool LoadImageDeferred(std::vector<std::uint8_t> bytes, std::string& error);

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
  struct Decoded {
    std::vector<std::uint8_t> rgba;  // empty when the decode failed
    std::string error;
  };

  Texture(std::string name, std::string path, int width, int height);
  static Decoded Decode(const std::vector<std::uint8_t>& bytes, int width, int height);
  // Ends a deferred decode, decoding here or waiting for the worker; false when it failed.
  bool FinishDecode() const;
  // False (and one warning) when the pixels were freed after upload.
  bool CheckPixels(const char* use) const;

  // Mutable: the pixels arrive from a deferred decode or leave after an
  // upload; neither changes the picture the texture stands for.
  mutable int _width = 0;
  mutable int _height = 0;
  mutable std::vector<std::uint8_t> _pixels;
  mutable std::uint64_t _version = 0;
  mutable std::vector<std::uint8_t> _encoded;  // a deferred picture not yet decoding
  mutable std::future<Decoded> _decoding;
  mutable bool _pixelsFreed = false;
  mutable bool _warnedFreed = false;
  bool _readable = false;
  WrapMode _wrapMode = WrapMode::Repeat;
  FilterMode _filterMode = FilterMode::Bilinear;
};

}  // namespace dots::platform
