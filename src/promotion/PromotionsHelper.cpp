/*
 * Decides what to offer when the user is about to leave the app, and wires the buttons of that
 * prompt. PreparePromotion tries the banner first, then the list of promos, and simply goes back
 * when neither applies. The popups outlive the call that opens them, so their click handlers share
 * ownership of the helper and with it the plugin and the promo's ids. A visit to the store leaves
 * a return action with the entry object, which finishes the exit later.
 */
#include "promotion/PromotionsHelper.h"

#include "navigation/NavigationControl.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/assets/Texture.h"
#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "promotion/catalogue/AppData.h"
#include "promotion/plugin/NativePluginFactory.h"
#include "resources/ResourcesLoaderBase.h"
#include "settings/OptionsProviderBase.h"
#include "shell/EntryPointBase.h"
#include "widgets/ImagePopUpBase.h"
#include "widgets/SimpleImagePopUpBase.h"
#include "widgets/UIButtonLockableBase.h"
#include "widgets/UIButtonSimpleBase.h"

namespace dots {

namespace {

void GoBack() {
  if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) controller->GoBack();
}

// Prefers the controller's way out; without a controller the application is told to quit directly,
// so the buttons still work.
void Quit() {
  if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) {
    controller->QuitApplication();
  } else {
    platform::Log::Info("quit");
    platform::Application::Current().Quit();
  }
}

// The banner's count as the store holds it, or 0 for a value the game never
// writes (negative); a value above the limit simply ends the banner.
int VanteloShows(const OptionsProviderBase& options) {
  const int shows = options.VanteloPromoShowsCount();
  if (shows < 0 || shows > PromotionsHelper::MaxVanteloPromoShows) {
    platform::Log::Warning("VanteloPromoShowsCount is " + std::to_string(shows) + ", outside 0.." +
                           std::to_string(PromotionsHelper::MaxVanteloPromoShows) +
                           (shows < 0 ? "; counted as 0" : "; the banner is not shown again"));
  }
  return shows < 0 ? 0 : shows;
}

}  // namespace

void PromotionsHelper::InstallExitPromotion() {
  NavigationControl::ExitPromotion = [](NavigationControl& page) {
    // The helper has to be owned by a shared_ptr, because the show methods call shared_from_this.
    // This temporary pointer ends with the statement; after that only click handlers keep the
    // helper alive.
    std::make_shared<PromotionsHelper>()->PreparePromotion(page);
  };
}

void PromotionsHelper::RateThisApp() { NativePluginFactory().GetNativePlugin()->RateThisApp(); }

void PromotionsHelper::PreparePromotion(NavigationControl& pageBase) {
  EntryPointBase* entry = EntryPointBase::Current.Get();
  OptionsProviderBase* options = EntryPointBase::Options.get();
  _nativePlugin = NativePluginFactory().GetNativePlugin();
  const std::string hostId = AppData::GetFullVersionId(VanteloApp);

  // The null tests come first, as the later conditions read both objects. An installed host app, a
  // switched-off banner or one already accepted sends control on to the promo list.
  if (entry != nullptr && options != nullptr && _nativePlugin->CountInstalledApps({hostId}) == 0 &&
      entry->ShowVanteloPromo && options->NeedToShowFullVersionVanteloPromo()) {
    const int shows = VanteloShows(*options);
    if (shows < MaxVanteloPromoShows) {
      // Counted before the banner opens. With 2 stored this is the third and last show; with 3
      // stored the test above fails and the promo list gets its turn.
      options->SetVanteloPromoShowsCount(shows + 1);
      // On a close GoBack runs twice: the banner's own handler calls it for the popup, then this
      // callback calls it for the page beneath.
      ShowVanteloBanner(GoBack);
      return;
    }
  }

  if (entry != nullptr && options != nullptr && entry->ShowPromotion) {
    const auto relation = BuildsRelation::AllBuilds.find(entry->BuildName);
    if (relation == BuildsRelation::AllBuilds.end()) {
      platform::Log::Warning("The build \"" + entry->BuildName +
                             "\" belongs to no store of the app catalogue: " + "there is nothing to promote");
    } else {
      const std::string full = relation->second.Full;
      const std::string lite = relation->second.Free;
      for (const std::string& promo : entry->Promos) {
        const std::vector<std::string> ids{AppData::GetFreeVersionId(promo), AppData::GetFullVersionId(promo)};
        // One installed edition, free or full, is enough to rule the app out, and so is an earlier
        // answer. If the first promo is installed and the second was refused, the third is
        // offered.
        if (_nativePlugin->CountInstalledApps(ids) != 0 || options->IsPromoShown(promo)) continue;
        ShowPromotion(pageBase, promo, full, lite);
        // One app per exit; the rest of the list waits for a later one.
        return;
      }
    }
  }
  GoBack();
}

void PromotionsHelper::ShowPromotion(NavigationControl& pageBase, const std::string& promo,
                                     const std::string& fullBuildName, const std::string& liteBuildName) {
  EntryPointBase* entry = EntryPointBase::Current.Get();
  OptionsProviderBase* options = EntryPointBase::Options.get();
  // Still null when this is called without PreparePromotion before it.
  if (_nativePlugin == nullptr) _nativePlugin = NativePluginFactory().GetNativePlugin();
  _promo = promo;
  // The lite build is preferred and the full one is the fallback. A RedirectId wins over the
  // build's own Id: with Id "a" and RedirectId "b" the store is opened for "b".
  const AppBuildData* build = AppData::GetAppBuildData(promo, liteBuildName);
  if (build == nullptr) build = AppData::GetAppBuildData(promo, fullBuildName);
  _promoId = build == nullptr ? std::string() : !build->RedirectId.empty() ? build->RedirectId : build->Id;

  const std::string picturePath = std::string(PromosImagesPath) + promo;
  ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
  std::shared_ptr<platform::Texture> picture =
      loader != nullptr ? loader->Load<platform::Texture>(picturePath) : nullptr;
  // Tested before the popup is created, so a missing picture leaves no empty popup on the page.
  if (picture == nullptr) {
    platform::Log::Error("The promotion picture " + picturePath + " is missing: nothing is shown");
    return;
  }
  ImagePopUpBase* popup = pageBase.CreateImagePopUp();
  if (entry == nullptr || options == nullptr || popup == nullptr || !popup->YesButton || !popup->LaterButton ||
      !popup->CancelButton) {
    platform::Log::Error("The promotion of \"" + promo + "\" has no image popup to show in");
    return;
  }
  popup->MarginPercent = 5;
  popup->Init(picture, 3);

  // The caller may drop its pointer as soon as this returns, while the handlers still need _promo,
  // _promoId and the plugin.
  auto self = shared_from_this();
  UIButtonLockableBase* yes = entry->CreateUiButtonLockable(*popup->YesButton);
  yes->UseChildLock = true;
  yes->ShowBanner = true;
  yes->Click.Add([self](platform::Object*, const platform::EventArgs&) {
    // The options and the entry object are looked up again at click time, since the pointers
    // fetched above may no longer be valid by then.
    if (OptionsProviderBase* store = EntryPointBase::Options.get()) store->MarkPromoAsShown(self->_promo);
    self->_nativePlugin->ShowOtherApp(self->_promoId);
    // Quitting is left to the return from the store, not done in this handler.
    if (EntryPointBase* current = EntryPointBase::Current.Get()) current->SetReturnFromStoreAction(Quit);
  });
  entry->CreateUiButtonSimple(*popup->LaterButton)->Click.Add([](platform::Object*, const platform::EventArgs&) {
    Quit();  // unmarked: offered again at the next exit
  });
  entry->CreateUiButtonSimple(*popup->CancelButton)->Click.Add([self](platform::Object*, const platform::EventArgs&) {
    // A refusal is recorded just like an acceptance, so the next exit passes over this app.
    if (OptionsProviderBase* store = EntryPointBase::Options.get()) store->MarkPromoAsShown(self->_promo);
    Quit();
  });
}

void PromotionsHelper::ShowVanteloBanner(std::function<void()> onClose) {
  EntryPointBase* entry = EntryPointBase::Current.Get();
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  NavigationControl* page = controller != nullptr ? controller->ActivPage() : nullptr;
  SimpleImagePopUpBase* banner =
      entry != nullptr && page != nullptr ? page->CreateSimpleImagePopUp(entry->VanteloPopUpTemplate) : nullptr;
  if (banner == nullptr || !banner->YesButton || !banner->CancelButton) {
    platform::Log::Error("The host app's banner has no page or no VanteloPopUpTemplate to show in");
    // Without a banner there is no button to run the callback, so it runs here and the exit goes
    // on.
    if (onClose) onClose();
    return;
  }
  if (_nativePlugin == nullptr) _nativePlugin = NativePluginFactory().GetNativePlugin();
  auto self = shared_from_this();
  banner->YesButton->UseChildLock = true;
  banner->YesButton->Click.Add([self, onClose](platform::Object*, const platform::EventArgs&) {
    // Accepting ends the banner for good, even with shows left. Cancel leaves this flag alone, so
    // there only the show count limits it.
    if (OptionsProviderBase* store = EntryPointBase::Options.get()) store->SetNeedToShowFullVersionVanteloPromo(false);
    self->_nativePlugin->ShowOtherApp(AppData::GetFullVersionId(VanteloApp));
    if (EntryPointBase* current = EntryPointBase::Current.Get()) {
      // Closing is put off until the user comes back from the store.
      current->SetReturnFromStoreAction([onClose] {
        GoBack();
        if (onClose) onClose();
      });
    }
  });
  banner->CancelButton->Click.Add([onClose](platform::Object*, const platform::EventArgs&) {
    GoBack();
    if (onClose) onClose();
  });
}

}  // namespace dots
