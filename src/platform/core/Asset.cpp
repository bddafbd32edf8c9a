#include "platform/core/Asset.h"

#include "platform/core/ServiceSlot.h"

namespace dots::platform {

void Asset::RequestDestroy() {
  ReleaseData();
  MarkDead();
  // Last, since the store may hold the only reference to this asset.
  if (AssetCache* cache = ServiceSlot<AssetCache>::Get()) cache->Forget(*this);
}

}  // namespace dots::platform
