/*
 * Remembers the last font lookup and repeats it only when the name changes.
 */
#include "platform/ui/FontByName.h"

#include "platform/ui/UIFont.h"

namespace dots::ui {

const std::shared_ptr<UIFont>& FontByName::Resolve(const std::shared_ptr<UIFont>& font,
                                                   std::string_view fontName) const {
  if (font != nullptr) return font;
  // A null result is kept too, so a missing font is not looked up again under the same name.
  if (!_resolved || _name != fontName) {
    _resolved = true;
    _name = std::string(fontName);
    _font = UIFont::Find(_name);
  }
  return _font;
}

}  // namespace dots::ui
