#pragma once

#include <string>
#include <string_view>

namespace dots::platform {

// How a window draws. On a machine whose OpenGL is a software rasteriser
// (no GPU: Mesa's llvmpipe), SDL's own software renderer straight onto the
// window's frame buffer costs a fraction of the CPU, memory and start-up
// time, so that is what Automatic picks there.
enum class RendererChoice {
  Automatic,
  Accelerated,  // SDL's first accelerated renderer (OpenGL on the desktop)
  Software,
};

// What the machine says about its graphics before any OpenGL is loaded.
struct GraphicsHints {
  std::string renderDriver;         // SDL_RENDER_DRIVER, as the user set it
  std::string libglAlwaysSoftware;  // Mesa's LIBGL_ALWAYS_SOFTWARE
  bool hasRenderNode = false;       // a GPU the user may open (/dev/dri/renderD*)
};
GraphicsHints ReadGraphicsHints();

// Whether to draw with SDL's software renderer: asked for, or (Automatic)
// a renderer named "software", or no other named and OpenGL would be
// software: Mesa told so, or no GPU to open.
bool DrawsInSoftware(RendererChoice choice, const GraphicsHints& hints);
// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool NamesSoftwareRasterizer(std::string_view glRenderer);

}  // namespace dots::platform
