#pragma once

namespace dots::platform {

class EngineCore;

// Draws the frame; the engine calls it between LateUpdate and the end of the
// frame. It reports each object it drew through EngineCore::ReportRendered.
class RenderStage {
 public:
  virtual ~RenderStage() = default;
  virtual void Render(EngineCore& engine) = 0;
  // Whether the last Render put a new picture on the device: only then is
  // there something to present.
  virtual bool Drew() const { return true; }
  // What the device shows is lost or out of date (exposed, resized,
  // restored): the next Render draws even if nothing in the scene changed.
  virtual void Invalidate() {}
  // While nobody can see the picture (hidden, minimised) frames are built but
  // not drawn; the first frame after it shows again is drawn.
  virtual void SetSurfaceVisible(bool /*visible*/) {}
};

}  // namespace dots::platform
