// libFuzzer target: any bytes opened as a packed bundle must give a bundle
// whose every entry loads, as each kind, to an asset or a clean refusal, or
// must be refused whole: never a crash, an overrun, a name that leaves its
// folder or an allocation beyond the limits the archive was checked against.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/ZipArchive.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dots::platform::Log::SetStandardErrorEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dots::platform;
  // Small limits, so that what passes the checks fits the fuzzer's memory limit many times over.
  const ArchiveLimits limits{/*MaxEntryBytes=*/1u << 20, /*MaxTotalBytes=*/4u << 20, /*MaxEntries=*/512};
  std::string error;
  std::unique_ptr<ZipArchive> archive =
      ZipArchive::OpenBytes(std::vector<std::uint8_t>(data, data + size), error, limits);
  if (archive == nullptr) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  for (const std::string& name : archive->Names()) {
    if (!ResourceStore::IsStorePath(name)) __builtin_trap();
    if (const auto bytes = archive->Read(name, error); bytes && bytes->size() > limits.MaxEntryBytes) __builtin_trap();
  }
  std::shared_ptr<AssetBundle> bundle = AssetBundle::FromArchive("fuzz.zip", std::move(archive));
  if (bundle == nullptr) return 0;
  const std::vector<std::string> names = bundle->GetAllAssetNames();
  for (const std::string& name : names) {
    for (AssetKind kind : {AssetKind::TextAsset, AssetKind::Texture, AssetKind::AudioClip})
      bundle->LoadAsset(kind, name);
    bundle->LoadAssetWithSubAssets(name);
  }
  bundle->Unload(true);
  return 0;
}
