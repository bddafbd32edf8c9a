#pragma once

namespace dots {

// One key of an AnimationCurve. The tangents are slopes (value per unit of
// time) on the arriving and the leaving side of the key.
struct Keyframe {
  float Time = 0.0f;
  float Value = 0.0f;
  float InTangent = 0.0f;
  float OutTangent = 0.0f;
};

}  // namespace dots
