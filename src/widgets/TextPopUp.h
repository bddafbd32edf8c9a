#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "widgets/TextPopUpBase.h"
#include "widgets/TextPopupType.h"

namespace dots {

// The text popup drawn with the toolkit: a frame (PopUpWidget) sized to
// PopupRelativeSize of the screen, a header panel with the title, the
// message, the button labels and a grey backdrop (Background) that also
// keeps touches off the page. Made from PopUpTemplates::MakeText (scene/):
//   auto* popup = SceneObjectExtendetMethods::AddChildByComponent<TextPopUp>(page, textTemplate, false);
//   popup->SetTitle("Grown-ups only");
//   popup->SetMessage("Hold the green button to go on.");
//   popup->SetButtonsCount(2, true);
// Font sizes are in points of TextPopUpBase::FontUnit(), so text keeps its
// share of the screen. Invalid SizeType or alignment values throw std::out_of_range.
class TextPopUp : public TextPopUpBase {
 public:
  platform::Ref<ui::UIWidget> Background;
  platform::Ref<ui::UILabel> CancelButtonLable;
  platform::Ref<ui::UILabel> LaterButtonLabel;
  platform::Ref<ui::UILabel> OkButtonLable;
  platform::Ref<ui::UILabel> Title;
  platform::Ref<ui::UILabel> Message;
  platform::Ref<ui::UIWidget> PopUpWidget;
  platform::Ref<ui::UIPanel> HeaderPanel;
  platform::Vector2 PopupRelativeSize{0.75f, 0.65f};

  void SetCrossCancelVisible(bool visible);

  float TitleFontSize() const { return _titleFontSize; }
  // Takes effect at the next re-application of the sizes.
  void SetTitleFontSize(float size) { _titleFontSize = size; }
  float MessageFontSize() const { return _messageFontSize; }
  void SetMessageFontSize(float size);
  float CancelFontSize() const { return _cancelFontSize; }
  void SetCancelFontSize(float size);
  float LaterFontSize() const { return _laterFontSize; }
  void SetLaterFontSize(float size);
  float OkFontSize() const { return _okFontSize; }
  void SetOkFontSize(float size);

  TextPopupType SizeType() const { return _sizeType; }
  void SetSizeType(TextPopupType type);
  TextAlignment MessageAlignment() const { return _messageAlignment; }
  void SetMessageAlignment(TextAlignment alignment);
  TextAlignment TitleAlignment() const { return _titleAlignment; }
  void SetTitleAlignment(TextAlignment alignment);
  bool MessageColorBlack() const { return _messageColorBlack; }
  void SetMessageColorBlack(bool black);

  void SetDepth(std::int32_t depth) override;
  void SetButtonsCount(int count, bool okButtonLeft) override;
  void SetTitle(const std::string& text) override;
  void SetMessage(const std::string& text) override;
  void SetOkButtonLable(const std::string& text) override;
  void SetCancelButtonLable(const std::string& text) override;

 protected:
  bool OnCreate() override;
  void OnTick(float value) override;
  void Update() override;
  // Hidden with its page: the popup goes with it.
  void OnDisable() override;

 private:
  void ApplyFontSizes();
  void ApplyStretch();
  void FitButtonLabels();
  static void Align(ui::UILabel* label, TextAlignment alignment);

  float _titleFontSize = 20;
  float _messageFontSize = 19;
  float _cancelFontSize = 18;
  float _laterFontSize = 20;
  float _okFontSize = 20;
  TextPopupType _sizeType = TextPopupType::CenteredPopup;
  TextAlignment _messageAlignment = TextAlignment::Center;
  TextAlignment _titleAlignment = TextAlignment::Center;
  bool _messageColorBlack = true;
};

}  // namespace dots
