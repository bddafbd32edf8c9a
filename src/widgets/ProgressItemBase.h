#pragma once

#include "platform/core/Component.h"

namespace dots {

// One star of a progress bar: lit (filled) or not. The first star of a bar
// is always lit; the last one may look different.
class ProgressItemBase : public platform::Component {
 public:
  // Lit at once.
  virtual void SetFill() = 0;
  // Lit with a pop and a sound: a newly reached star.
  virtual void AnimateFill() = 0;
  virtual void SetEmpty() = 0;
  // The star's size, which spaces the bar.
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;

  virtual void SetIsFirst(bool isFirst) { _isFirst = isFirst; }
  virtual void SetIsLast(bool isLast) { _isLast = isLast; }
  bool IsFirst() const { return _isFirst; }
  bool IsLast() const { return _isLast; }

 protected:
  ProgressItemBase() = default;

  bool _isFirst = false;
  bool _isLast = false;
};

}  // namespace dots
