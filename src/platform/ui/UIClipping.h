#pragma once

namespace dots::ui {

// How a panel treats what lies outside its clip region. The render device
// clips by rectangle only, so AlphaClip and SoftClip both cut hard at the
// region's edge; ConstrainButDontClip keeps a region (for scroll views to
// constrain against) without cutting anything.
enum class UIClipping { None, AlphaClip, SoftClip, ConstrainButDontClip };

}  // namespace dots::ui
