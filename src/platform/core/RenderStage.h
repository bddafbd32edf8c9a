#pragma once

namespace dots::platform {

class EngineCore;

// Draws the frame; the engine calls it between LateUpdate and the end of the
// frame. It reports each object it drew through EngineCore::ReportRendered.
class RenderStage {
 public:
  virtual ~RenderStage() = default;
  virtual void Render(EngineCore& engine) = 0;
};

}  // namespace dots::platform
