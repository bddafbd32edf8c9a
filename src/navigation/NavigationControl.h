#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/EventArgs.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace dots {

class PopUpBase;
class TextPopUpBase;
class ImagePopUpBase;
class InputPopUpBase;
class SimpleImagePopUpBase;
class ResourcesLoaderSettingsBase;

// A page, apart from the widget toolkit: a screen of the app that the
// navigation controller shows, moves and tells about it through the hooks
// below. Pages never show or hide themselves. For one navigation from A to B
// the hooks come as A.OnNavigatedFrom, B.OnNavigatedTo(arg), then
// A.OnNavigatedFromCompleted and B.OnNavigatedToCompleted (the controller
// decides the interleaving per transition). Derived pages extend the hooks
// and call the base.
class NavigationControl : public platform::Component {
 public:
  // Open on this page, oldest first; only the controller removes them.
  std::vector<platform::Ref<PopUpBase>> PopUps;
  // From the page-loaded event until the page is left.
  bool IsActiv = false;
  // The least time from entering to the page-loaded event, in seconds; a
  // negative value is taken as 1 on entry.
  float WaitTimeLoadScreen = 1.0f;
  // Raised once per entry when the page has loaded; sender: the page.
  platform::Event<platform::Object*, const platform::EventArgs&> OnPageLoaded;

  // The exit promotion: when the back key finds nothing to go back to and the
  // entry object shows promotions, the page is handed to this (set by the
  // promotion layer) instead of going back, and the back key is switched off.
  // Unset, the back key goes back, which ends the app there.
  static std::function<void(NavigationControl& page)> ExitPromotion;

  virtual void OnOnPageLoaded();
  // Loads the page's pictures, then raises the page-loaded event no sooner
  // than WaitTimeLoadScreen after entry, at the end of a frame.
  virtual void OnNavigatedTo(const std::any& arg);
  virtual void OnNavigatedToCompleted() {}
  virtual void OnNavigatedFrom();
  virtual void OnNavigatedFromCompleted();
  virtual void LoadTexturesAndMaterials();
  virtual void UnLoadTextures();

  // Open a popup from the entry object's templates (or the given one) on
  // this page and list it in PopUps; null (and a log line) when the
  // template is missing or has no popup of that kind.
  virtual TextPopUpBase* CreatePopUp();
  virtual ImagePopUpBase* CreateImagePopUp();
  virtual InputPopUpBase* CreateInputPopUp();
  virtual SimpleImagePopUpBase* CreateSimpleImagePopUp(const platform::Template& popUpTemplate);

  // PopUps without the entries whose popup was destroyed by someone else.
  std::vector<platform::Ref<PopUpBase>>& OpenPopUps();

 protected:
  NavigationControl() = default;

  void Awake() override;
  // The back key: see GoBackByKey.
  void Update() override;
  // What the back key does when the exit promotion does not take it.
  virtual void GoBackByKey();

  // The resource settings on the page's object, or null.
  ResourcesLoaderSettingsBase* ResourceSettings();

  platform::Ref<ResourcesLoaderSettingsBase> _resourcesLoaderSettings;

 private:
  template <class T>
  T* OpenPopUp(const platform::Template& popUpTemplate, const char* kind);
  platform::Routine ReportLoadedAfter(double seconds);
};

}  // namespace dots
