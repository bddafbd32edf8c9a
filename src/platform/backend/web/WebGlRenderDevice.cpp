/*
 * Turns a draw list into WebGL calls on the current context, one draw call per batch that passes
 * its checks. Open must succeed and SetSize must give a positive size before Draw does anything,
 * because Draw relies on the program, vertex layout and buffer that Open leaves set up. For each
 * batch Draw checks the indices, fetches the texture through Prepare (which may call Upload), sets
 * the scissor, unrolls the triangles into a shared scratch array and sends that to one vertex
 * buffer. A batch that fails a check is skipped and the rest of the list still draws. Texture
 * entries are released when their source is gone, at the end of each full Draw or through
 * ReleaseGone.
 */
#include "platform/backend/web/WebGlRenderDevice.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "platform/assets/Texture.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

// Positions arrive in pixels from the top-left; the size uniform maps them to clip space.
constexpr const char* VertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 size;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}
)";

// OpenGL ES 2 fragment shaders have no default float precision, so without the precision line this
// would not compile.
constexpr const char* FragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(picture, vUv) * vColor; }
)";

// Fixed attribute slots, shared by the name bindings before linking and the vertex pointers after
// it.
enum Attribute : GLuint { PositionAttribute = 0, UvAttribute = 1, ColorAttribute = 2 };

// Clamps before scaling, so out-of-range colours saturate instead of wrapping: 0.5 gives 127.5,
// rounded to 128, and 1.7 gives 255.
std::uint8_t ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // NaN lands here too
  if (channel >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Returns a shader the caller must delete, or 0 with the driver's log in `error`, cut to what fits
// in 512 bytes.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string("WebGL could not compile the game's shader: ") + log;
  glDeleteShader(shader);
  return 0;
}

// Whole pixels covering the rectangle, cut to the target (x, y from the top-left).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};
// Rounds outwards so a partly covered pixel stays inside: x from 10.4 to 20.2 gives left 10, right
// 21, width 11. A rectangle wholly off the target gives a zero width or height, and an inverted
// one can give a negative size; Draw skips both.
PixelRect ClipPixels(const Rect& clip, int width, int height) {
  const auto cut = [](float value, int limit) {
    // NaN and negatives become 0, and the limit is compared as a float before the cast, so a huge
    // value never reaches the int conversion.
    if (!(value > 0.0f)) return 0;
    return value >= static_cast<float>(limit) ? limit : static_cast<int>(value);
  };
  const int left = cut(std::floor(clip.XMin()), width);
  const int top = cut(std::floor(clip.YMin()), height);
  const int right = cut(std::ceil(clip.XMax()), width);
  const int bottom = cut(std::ceil(clip.YMax()), height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

WebGlRenderDevice::WebGlRenderDevice() = default;

// The GL context must still be current here, since the deletions act on whichever context is.
WebGlRenderDevice::~WebGlRenderDevice() {
  _textures.ReleaseAll([this](CachedTexture& entry) { Release(entry); });
  if (_white != 0) glDeleteTextures(1, &_white);
  if (_buffer != 0) glDeleteBuffers(1, &_buffer);
  if (_program != 0) glDeleteProgram(_program);
}

bool WebGlRenderDevice::Open(std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShader, error);
  // The fragment shader is not tried after a vertex failure, so `error` keeps the first message.
  const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, FragmentShader, error) : 0;
  if (fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vertex);
  glAttachShader(_program, fragment);
  // Attribute locations take effect at link time, so these bindings must come before
  // glLinkProgram.
  glBindAttribLocation(_program, PositionAttribute, "position");
  glBindAttribLocation(_program, UvAttribute, "uv");
  glBindAttribLocation(_program, ColorAttribute, "color");
  glLinkProgram(_program);
  // GL keeps attached shaders alive until the program goes, so our handles can be dropped whether
  // or not the link worked.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    error = "WebGL could not link the game's shader";
    glDeleteProgram(_program);
    _program = 0;
    return false;
  }
  glUseProgram(_program);
  // Uniforms are set on the program in use, hence glUseProgram first. Unit 0 matches the
  // glActiveTexture call in Draw.
  glUniform1i(glGetUniformLocation(_program, "picture"), 0);
  _sizeUniform = glGetUniformLocation(_program, "size");
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);

  glGenBuffers(1, &_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glEnableVertexAttribArray(PositionAttribute);
  glEnableVertexAttribArray(UvAttribute);
  glEnableVertexAttribArray(ColorAttribute);
  // Each pointer remembers the buffer bound at this moment, so _buffer must be bound first. Draw
  // reuses this layout and only replaces the buffer's contents.
  glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(UvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(ColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));

  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without this the texture would be incomplete and
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // As the desktop's blend: colour over what is there, alpha adding up to one.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  return true;
}

// Only records the size; negatives become 0, which makes Draw and ReadPixels return early.
void WebGlRenderDevice::SetSize(int width, int height) {
  _width = std::max(width, 0);
  _height = std::max(height, 0);
}

void WebGlRenderDevice::Draw(const DrawList& list) {
  if (_program == 0 || _width <= 0 || _height <= 0) return;
  glViewport(0, 0, _width, _height);
  glUseProgram(_program);
  glUniform2f(_sizeUniform, static_cast<float>(_width), static_cast<float>(_height));
  // glClear obeys the scissor, so it must be off for the whole canvas to be cleared.
  glDisable(GL_SCISSOR_TEST);
  const Color clear = list.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glActiveTexture(GL_TEXTURE0);

  bool scissor = false;
  bool blending = false;
  for (const DrawBatch& batch : list.batches) {
    if (batch.vertices.empty() || batch.indices.empty()) continue;
    const std::size_t vertexCount = batch.vertices.size();
    // Checked before any vertex is read, because the unrolling below indexes batch.vertices
    // without further tests.
    bool sound = batch.indices.size() % 3 == 0;
    for (std::size_t i = 0; sound && i < batch.indices.size(); ++i) {
      sound = batch.indices[i] >= 0 && static_cast<std::size_t>(batch.indices[i]) < vertexCount;
    }
    if (!sound) {
      WarnOnce(_warnedIndices, "Draw list: a batch with broken triangle indices was skipped");
      continue;
    }
    GLuint texture = _white;
    if (batch.texture != nullptr) {
      // Prepare may bind textures of its own, which is why the batch's texture is bound only just
      // before drawing.
      CachedTexture* entry = Prepare(batch.texture);
      if (entry == nullptr) continue;
      texture = entry->name;
    }
    if (batch.clipped) {
      const PixelRect rect = ClipPixels(batch.clip, _width, _height);
      if (rect.width <= 0 || rect.height <= 0) continue;
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      // GL counts scissor rows from the bottom: on a 600-pixel-high canvas, a clip at y 100 with
      // height 50 starts at 450.
      glScissor(rect.x, _height - rect.y - rect.height, rect.width, rect.height);
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }

    // One vertex per index: a quad of 4 vertices and 6 indices becomes 6 vertices.
    _vertices.resize(batch.indices.size());
    bool finite = true;
    // Texels are not inspected, so a textured batch always blends. An untextured batch with every
    // alpha at 255 would give the same colour blended or not, so it can do without.
    bool translucent = batch.texture != nullptr;  // its texels may be
    for (std::size_t i = 0; i < batch.indices.size(); ++i) {
      const DrawVertex& from = batch.vertices[static_cast<std::size_t>(batch.indices[i])];
      finite = finite && IsFinite(from.position) && IsFinite(from.uv);
      const std::uint8_t alpha = ToByte(from.color.a);
      translucent = translucent || alpha != 255;
      _vertices[i] = Vertex{from.position.x, from.position.y, from.uv.x, from.uv.y,
                            ToByte(from.color.r), ToByte(from.color.g), ToByte(from.color.b), alpha};
    }
    if (!finite) {
      WarnOnce(_warnedNumbers, "Draw list: a batch with positions that are not numbers was skipped");
      continue;
    }
    if (translucent != blending) {
      if (translucent) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
      blending = translucent;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    // The buffer only grows. A smaller batch overwrites its start, and the vertex count given to
    // glDrawArrays keeps the old tail from being read.
    if (bytes > _bufferBytes) {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), _vertices.data(), GL_STREAM_DRAW);
      _bufferBytes = bytes;
    } else {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
  EvictGone();
}

// Returns RGBA bytes with the top row first, or an empty vector when there is no size. Four-byte
// pixels keep each row a multiple of GL's default pack alignment, so rows have no padding.
std::vector<std::uint8_t> WebGlRenderDevice::ReadPixels() {
  if (_width <= 0 || _height <= 0) return {};
  const std::size_t row = static_cast<std::size_t>(_width) * 4u;
  std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(_height));
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows start at the bottom.
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from the outside in; with an odd height the middle row stays put.
  for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = rgba.data() + static_cast<std::size_t>(top) * row;
    std::uint8_t* b = rgba.data() + static_cast<std::size_t>(bottom) * row;
    std::copy(a, a + row, swap.data());
    std::copy(b, b + row, a);
    std::copy(swap.begin(), swap.end(), b);
  }
  return rgba;
}

// Returns null when the batch should be skipped, which includes an empty picture: its upload
// succeeds but leaves the name at 0.
WebGlRenderDevice::CachedTexture* WebGlRenderDevice::Prepare(const std::shared_ptr<const Texture>& texture) {
  CachedTexture* prepared = _textures.Prepare(
      texture, /*notNow=*/false, [this](CachedTexture& entry) { Release(entry); },
      [this](const Texture& picture, CachedTexture& entry) { return Upload(picture, entry); });
  if (prepared == nullptr || prepared->name == 0) return nullptr;
  CachedTexture& entry = *prepared;
  // The filter is kept per GL texture, so it is sent only when it changed or the texture is new.
  if (!entry.filterSet || entry.filter != texture->GetFilterMode()) {
    entry.filter = texture->GetFilterMode();
    entry.filterSet = true;
    const GLint filter = entry.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  return &entry;
}

// Fills the entry's GL texture from the picture. Each failure path releases the entry, so no stale
// image stays behind to be drawn.
bool WebGlRenderDevice::Upload(const Texture& texture, CachedTexture& entry) {
  const std::span<const std::uint8_t> pixels = texture.Pixels();
  const int width = texture.Width();
  const int height = texture.Height();
  // An empty picture draws nothing, and that is no fault.
  if (width <= 0 || height <= 0) {
    Release(entry);
    return true;
  }
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width > _maxTextureSize || height > _maxTextureSize) {
    WarnOnce(entry.warned, "Texture \"" + texture.Name() + "\" (" + size + ") is larger than this browser's " +
                               std::to_string(_maxTextureSize) + " pixels; it is not drawn");
    Release(entry);
    return false;
  }
  // GL reads width x height x 4 bytes from the pointer, so a 64x32 picture needs exactly 8192; a
  // shorter span would be read past its end.
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
    WarnOnce(entry.warned, "Texture \"" + texture.Name() +
                               "\" has no pixels left to upload (they were freed when another device drew it; "
                               "make it readable to draw it on several); it is not drawn");
    Release(entry);
    return false;
  }
  if (entry.name == 0) {
    glGenTextures(1, &entry.name);
    // A new GL texture starts with default filters, so Prepare has to set them again.
    entry.filterSet = false;
  }
  glBindTexture(GL_TEXTURE_2D, entry.name);
  // WebGL 1 draws pictures of any size only without repeating and without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Storage of the same size is overwritten in place. Release zeroes the recorded size, so a newly
  // made texture always takes the allocating branch.
  if (entry.width == width && entry.height == height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  if (const GLenum failure = glGetError(); failure != GL_NO_ERROR) {
    WarnOnce(entry.warned, "Texture \"" + texture.Name() + "\" (" + size + ") could not be uploaded (WebGL error " +
                               std::to_string(failure) + "); it is not drawn");
    Release(entry);
    return false;
  }
  entry.width = width;
  entry.height = height;
  ++_uploads;
  // Comes last, as the upload above still needed the pixels.
  texture.FreePixelsAfterUpload();
  return true;
}

// Can be called repeatedly: the name is zeroed after deletion, so a second call deletes nothing.
void WebGlRenderDevice::Release(CachedTexture& entry) {
  if (entry.name != 0) glDeleteTextures(1, &entry.name);
  entry.name = 0;
  entry.width = 0;
  entry.height = 0;
}

void WebGlRenderDevice::EvictGone() {
  _textures.ReleaseGone([this](CachedTexture& entry) { Release(entry); });
}

// The caller owns the flag: one per device for each kind of broken batch, one per entry for upload
// failures. Without it a bad batch would log on every frame.
void WebGlRenderDevice::WarnOnce(bool& warned, const std::string& text) {
  if (warned) return;
  warned = true;
  Log::Warning(text);
}

}  // namespace dots::platform
