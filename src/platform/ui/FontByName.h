#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace dots::ui {

class UIFont;

// The font a text element names, looked up once per name: the lookup reads
// the font file, so it must not run every frame.
class FontByName {
 public:
  // `font` when set, else the font called `fontName` (null when missing).
  const std::shared_ptr<UIFont>& Resolve(const std::shared_ptr<UIFont>& font, std::string_view fontName) const;

 private:
  mutable std::shared_ptr<UIFont> _font;
  mutable std::string _name;
  mutable bool _resolved = false;
};

}  // namespace dots::ui
