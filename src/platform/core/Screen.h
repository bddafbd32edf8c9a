#pragma once

#include "platform/math/Rect.h"

namespace dots::platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The drawing surface as the game sees it, in pixels.
class Screen {
 public:
  static Screen& Current();

  int Width() const { return _width; }
  int Height() const { return _height; }
  float Dpi() const { return _dpi; }
  // The part of the screen clear of notches and rounded corners.
  Rect SafeArea() const {
    return _hasSafeArea ? _safeArea : Rect{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
  }
  ScreenOrientation Orientation() const {
    return _width >= _height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  }
  bool FullScreen() const { return _fullScreen; }

  // Set by the backend when the window opens or changes.
  void SetSize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
  }
  void SetSafeArea(const Rect& area) {
    _safeArea = area;
    _hasSafeArea = true;
  }
  void SetDpi(float dpi) { _dpi = dpi; }
  void SetFullScreen(bool fullScreen) { _fullScreen = fullScreen; }

 private:
  int _width = 1920;
  int _height = 1200;
  float _dpi = 96;
  Rect _safeArea;
  bool _hasSafeArea = false;
  bool _fullScreen = false;
};

}  // namespace dots::platform
