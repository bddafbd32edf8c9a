#pragma once

#include <string>
#include <string_view>

#include "platform/core/SceneObject.h"
#include "promotion/catalogue/AppData.h"
#include "shell/application/ApplicationBase.h"
#include "support/TestEngine.h"

namespace dots::promotion::testing {

// An entry object that is never woken: it only names this app and build.
class NamingEntry final : public ApplicationBase {};

// A test engine whose entry object is app `shortName` in build `buildName`,
// with `catalogue` read as the app catalogue.
struct CatalogueFixture {
  dots::testing::TestEngine t;
  NamingEntry* entry = nullptr;

  CatalogueFixture(std::string_view shortName, std::string_view buildName, std::string_view catalogue) {
    platform::SceneObject* object = t.CreateObject("Entry");
    object->SetActive(false);
    entry = object->AddComponent<NamingEntry>();
    entry->ShortName = shortName;
    entry->BuildName = buildName;
    EntryPointBase::Current = platform::Ref<EntryPointBase>(entry);
    if (!catalogue.empty()) AppData::ReadFrom(catalogue);
  }

  int Errors() { return t.Log().Count(platform::LogLevel::Error); }
  int Warnings() { return t.Log().Count(platform::LogLevel::Warning); }
};

// Two stores: Google Play with both builds, a store with a full build only.
inline constexpr std::string_view TwoStores = R"({
  "buldsRelations": [
    {"full": "googlePlayFull", "free": "googlePlayFree", "platform": "android", "storeName": "Google Play"},
    {"full": "appStoreFull", "platform": "ios", "storeName": "App Store"}
  ],
  "apps": [
    {"shortName": "dots",
     "default": {"name": "Dots", "icon": "dots", "relatedApps": ["abc", "counting"], "otherApps": ["colors"],
                 "languages": ["en"]},
     "googlePlayFull": {"id": "com.maker.dots", "relatedApps": [], "languages": ["en", "de"]},
     "googlePlayFree": {"id": "com.maker.dots.free", "redirectId": "com.maker.dots"},
     "appStoreFull": {"id": "com.maker.dots.ios", "relatedApps": ["colors"]}},
    {"shortName": "abc", "default": {"name": "ABC", "icon": "abc"},
     "googlePlayFull": {"id": "com.maker.abc"}},
    {"shortName": "counting", "default": {"name": "Counting", "icon": "counting"},
     "googlePlayFull": {"id": "com.maker.counting"}, "googlePlayFree": {"id": "com.maker.counting.free"}},
    {"shortName": "colors", "default": {"icon": "colors"},
     "googlePlayFull": {"id": "com.maker.colors", "name": "Colours"}},
    {"shortName": "vantelo", "default": {"name": "Vantelo", "icon": "vantelo"},
     "googlePlayFull": {"id": "com.maker.vantelo"}, "googlePlayFree": {"id": "com.maker.vantelo.free"}}
  ]
})";

}  // namespace dots::promotion::testing
