#include "platform/Asset.h"

#include "platform/Engine.h"

namespace dots::platform {

void Asset::RequestDestroy() {
  ReleaseData();
  MarkDead();
  // Last, since the store may hold the only reference to this asset.
  if (Engine* engine = Engine::CurrentOrNull()) engine->GetResources().Forget(*this);
}

}  // namespace dots::platform
