#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl/SdlRenderDevice.h"
#include "platform/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace dots::platform {

// Draws into a picture in memory through SDL's software renderer: headless
// runs and tests draw with the same code as the window. Needs no video
// subsystem and no display.
class OffscreenRenderDevice final : public RenderDevice {
 public:
  // Sizes are kept within 1..Texture::MaxSize. When SDL cannot make the
  // surface, one error is logged and the device draws nothing.
  OffscreenRenderDevice(int width, int height);
  ~OffscreenRenderDevice() override;
  OffscreenRenderDevice(const OffscreenRenderDevice&) = delete;
  OffscreenRenderDevice& operator=(const OffscreenRenderDevice&) = delete;

  bool IsValid() const { return _device != nullptr; }
  int Width() const override { return _width; }
  int Height() const override { return _height; }
  // Draws and finishes drawing: the picture is complete when this returns.
  void Draw(const DrawList& list) override;
  std::vector<std::uint8_t> ReadPixels() override;
  void ReleaseGone() override;

  // The device that draws; null when the surface could not be made.
  const SdlRenderDevice* Inner() const { return _device.get(); }

 private:
  int _width;
  int _height;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderDevice> _device;
};

}  // namespace dots::platform
