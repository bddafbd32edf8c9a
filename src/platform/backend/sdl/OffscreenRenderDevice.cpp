/*
 * Sets up an SDL surface, a software renderer that draws onto it and an SdlRenderDevice that draws
 * through that renderer. Each depends on the one before, so they are made in this order and
 * released in reverse. If setup fails, all three stay null, and the methods test for that and do
 * nothing or return no pixels.
 */
#include "platform/backend/sdl/OffscreenRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/assets/Texture.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

// The layout ReadPixels hands out, so reading back is a plain copy.
constexpr Uint32 SurfaceFormat = SDL_PIXELFORMAT_RGBA32;

int KeptSize(int size) { return std::clamp(size, 1, Texture::MaxSize); }

}  // namespace

OffscreenRenderDevice::OffscreenRenderDevice(int width, int height)
    : _width(KeptSize(width)), _height(KeptSize(height)) {
  if (_width != width || _height != height) {
    Log::Warning("Offscreen picture: size " + std::to_string(width) + "x" + std::to_string(height) +
                 " kept within 1.." + std::to_string(Texture::MaxSize));
  }
  _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SurfaceFormat);
  if (_surface != nullptr) _renderer = SDL_CreateSoftwareRenderer(_surface);
  // Also catches a failed surface, since the renderer is then never attempted.
  if (_renderer == nullptr) {
    Log::Error(std::string("Could not make an offscreen picture to draw on: ") + SDL_GetError() +
               "; nothing will be drawn");
    if (_surface != nullptr) SDL_FreeSurface(_surface);
    _surface = nullptr;
    return;
  }
  _device = std::make_unique<SdlRenderDevice>(_renderer);
}

OffscreenRenderDevice::~OffscreenRenderDevice() {
  // The uploads go first, while their renderer still exists.
  _device.reset();
  // The renderer draws into the surface's memory, so it is destroyed before the surface.
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_surface != nullptr) SDL_FreeSurface(_surface);
}

void OffscreenRenderDevice::Draw(const DrawList& list) {
  if (_device == nullptr) return;
  _device->Draw(list);
  // SDL may queue drawing commands; flushing carries them out on the surface now.
  SDL_RenderFlush(_renderer);
}

std::vector<std::uint8_t> OffscreenRenderDevice::ReadPixels() {
  if (_surface == nullptr) return {};
  SDL_RenderFlush(_renderer);
  // Widened before multiplying, so the byte count is not worked out in int.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4u);
  if (SDL_LockSurface(_surface) != 0) return {};
  // Surface rows may be padded to pitch bytes, whereas the result is packed: a width of 3 gives
  // rows of 12 bytes.
  SDL_ConvertPixels(_width, _height, _surface->format->format, _surface->pixels, _surface->pitch,
                    SDL_PIXELFORMAT_RGBA32, rgba.data(), _width * 4);
  SDL_UnlockSurface(_surface);
  return rgba;
}

void OffscreenRenderDevice::ReleaseGone() {
  if (_device != nullptr) _device->ReleaseGone();
}

}  // namespace dots::platform
