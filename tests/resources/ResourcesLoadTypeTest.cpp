/*
 * Checks that waking an entry object creates the resource loader matching its load type, and that
 * a later request leaves that loader in place. The loader is held in a static of EntryPointBase,
 * which the test reads after activating the object.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "resources/DataFolderHelper.h"
#include "resources/ResourcesLoaderBytes.h"
#include "resources/ResourcesLoaderDataFolder.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/EntryPointBase.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using LoadType = EntryPointBase::ResourcesLoadType;

// Only the loader's creation is asked of it.
class Entry final : public EntryPointBase {
 public:
  UIButtonSimpleBase* CreateUiButtonSimple(platform::SceneObject&) override { return nullptr; }
  UIButtonLockableBase* CreateUiButtonLockable(platform::SceneObject&) override { return nullptr; }
  std::shared_ptr<NavigationControllerBase> InitNavigationController() override { return nullptr; }
  void SetStartPage(platform::SceneObject&) override {}
};

TEST(ResourcesLoadType, TheEntryObjectMakesTheLoaderOfItsLoadTypeOnce) {
  struct Case {
    LoadType type;
    // A type_info cannot be copied, so the case holds a reference to it.
    const std::type_info& loader;
  } cases[] = {
      {LoadType::Default, typeid(ResourcesLoaderDefault)},
      {LoadType::Bytes, typeid(ResourcesLoaderBytes)},
      {LoadType::DataFolder, typeid(ResourcesLoaderDataFolder)},
      {static_cast<LoadType>(7), typeid(ResourcesLoaderDefault)},
  };
  // The value 7 names no listed load type and must fall back to the default loader.
  for (const Case& c : cases) {
    testing::TempFolder data;
    data.Write("bundles.json", R"({"shared": []})");
    testing::TestEngine t;
    t.engine().GetResources().SetDataFolder(data.Path());
    platform::SceneObject* root = t.CreateObject("Entry");
    // Kept inactive while it is put together, because waking creates the loader and `LoadType` has
    // to be set by then.
    root->SetActive(false);
    root->AddComponent<DataFolderHelper>();
    auto* entry = root->AddComponent<Entry>();
    entry->LoadType = c.type;
    root->SetActive(true);  // it wakes, and makes its loader
    ASSERT_NE(EntryPointBase::ResourcesLoader, nullptr);
    // Through a reference to the base class, typeid reports the loader's actual class.
    const ResourcesLoaderBase& made = *EntryPointBase::ResourcesLoader;
    EXPECT_EQ(typeid(made), c.loader) << static_cast<int>(c.type);

    const auto first = EntryPointBase::ResourcesLoader;
    // Picks a type other than the current one, Default for Bytes and Bytes for the rest, so a
    // loader made anew would show up as a different pointer.
    entry->LoadType = c.type == LoadType::Bytes ? LoadType::Default : LoadType::Bytes;
    entry->InitResourcesLoader();
    EXPECT_EQ(EntryPointBase::ResourcesLoader, first);
    // The data-folder loader found the companion placed before the entry object.
    EXPECT_FALSE(t.HasLog(platform::LogLevel::Warning, "no DataFolderHelperBase"));
  }
}

}  // namespace
}  // namespace dots
