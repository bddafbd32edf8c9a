#pragma once

#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "hints/HandHintBase.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace dots {

// Makes hints from prepared templates, under its own object.
class HandHintFactory : public platform::Component {
 public:
  // A template of a holder object whose child carries a hint of `Kind`.
  struct HintTemplate {
    platform::Template Holder;
    std::type_index Kind = typeid(void);

    template <class T>
    static HintTemplate Of(platform::Template holder) {
      return {std::move(holder), typeid(T)};
    }
  };

  std::vector<HintTemplate> HintsTemplates;

  // A copy of the first template for exactly the kind T, under this object
  // at scale one and position zero; its T. None, with an error, when no
  // template makes one.
  template <class T>
  T* CreateHint() {
    return dynamic_cast<T*>(CreateHint(typeid(T)));
  }

 private:
  HandHintBase* CreateHint(std::type_index kind);
};

}  // namespace dots
