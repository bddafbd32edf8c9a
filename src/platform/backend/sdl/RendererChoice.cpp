/*
 * Decides between SDL's software renderer and an accelerated one. ReadGraphicsHints gathers the
 * environment and device facts, and DrawsInSoftware judges them without touching the system, so
 * its answer depends on its arguments alone. NamesSoftwareRasterizer works separately, on a
 * renderer string from OpenGL.
 */
#include "platform/backend/sdl/RendererChoice.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace dots::platform {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Mesa reads the variable as a boolean: set and not "0" or "false" is true.
bool MesaTrue(std::string_view value) {
  const std::string lower = Lower(value);
  return !lower.empty() && lower != "0" && lower != "false" && lower != "no" && lower != "off";
}

bool HasOpenableRenderNode() {
  std::error_code error;
  // With the error_code overload a missing /dev/dri gives an empty range, so the answer is false
  // and nothing is thrown.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") && access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
}

}  // namespace

GraphicsHints ReadGraphicsHints() {
  GraphicsHints hints;
  // A std::string cannot be assigned from null, so an unset variable leaves the hint empty, the
  // same as one set to nothing.
  if (const char* driver = std::getenv("SDL_RENDER_DRIVER")) hints.renderDriver = driver;
  if (const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE")) hints.libglAlwaysSoftware = software;
  hints.hasRenderNode = HasOpenableRenderNode();
  return hints;
}

bool DrawsInSoftware(RendererChoice choice, const GraphicsHints& hints) {
  switch (choice) {
    case RendererChoice::Software:
      return true;
    case RendererChoice::Accelerated:
      return false;
    case RendererChoice::Automatic:
      break;
  }
  // A named driver settles the matter before Mesa's variable or the render node counts: "opengl"
  // gives false even with no GPU node.
  if (!hints.renderDriver.empty()) return Lower(hints.renderDriver) == "software";
  return MesaTrue(hints.libglAlwaysSoftware) || !hints.hasRenderNode;
}

bool NamesSoftwareRasterizer(std::string_view glRenderer) {
  const std::string lower = Lower(glRenderer);
  constexpr std::array<std::string_view, 4> Names{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  // Searches for a part of the text because the string usually carries more, as in "llvmpipe (LLVM
  // ...)".
  return std::any_of(Names.begin(), Names.end(), [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace dots::platform
