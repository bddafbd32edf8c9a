#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/render/DrawList.h"
#include "scene/WidgetPage.h"

namespace dots {

namespace ui {
class UIRenderStage;
}

class PageBase;

// Walks the framework's widgets through their states and writes a
// screenshot of each into Folder (button idle and held, the countdown
// balloon at 3, 2 and 1, each popup kind sliding in and open, the progress
// bar filling and partly filled, two pages sliding and the loading page, the
// corner layout on a phone and a tablet with a notch), then a contact sheet of them all, "widgets.png", and quits
// (with ExitStatus::Failed when a file could not be written). The screen
// takes each shot's size (at most DeviceSize either way).
class WidgetGallery : public platform::Component {
 public:
  using DeviceFactory = std::function<std::unique_ptr<platform::RenderDevice>(int width, int height)>;

  struct Shot {
    std::string name;
    std::string caption;
    int width = 0;  // of the thumbnail kept for the contact sheet
    int height = 0;
    std::vector<std::uint8_t> thumbnail;
  };

  static constexpr const char* SheetName = "widgets";
  // The largest screen a shot may have, either way.
  static constexpr int DeviceSize = 2400;

  std::string Folder;
  DeviceFactory MakeDevice;
  const ui::UIRenderStage* Stage = nullptr;

  // The gallery on an object of its own; it starts with the first frame.
  static WidgetGallery* Build(std::string folder, DeviceFactory makeDevice, const ui::UIRenderStage* stage);

  const std::vector<Shot>& Shots() const { return _shots; }

 protected:
  void Start() override;

 private:
  platform::Routine Run();
  // A fresh widget page on a screen of this size with these safe-area insets (left, top, right, bottom).
  void NewPage(int width, int height, platform::Rect insets = {});
  // Writes what the frame drew; call after the frame rendered.
  void Shoot(const std::string& name, const std::string& caption);
  void ClearPage();
  // A second page under the widget page's UI, switched off; null without one.
  PageBase* AddSecondPage();
  void BuildSheet();
  void Press(const platform::SceneObject& object);
  void Release(const platform::SceneObject& object);

  WidgetPage::Parts _page;
  platform::Ref<platform::SceneObject> _sheet;
  std::vector<Shot> _shots;
  std::unique_ptr<platform::RenderDevice> _device;
  bool _failed = false;
};

}  // namespace dots
